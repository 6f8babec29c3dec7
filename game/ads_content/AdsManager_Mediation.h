#pragma once
// The advert manager. Only the rewarded advert behind the HUD's refill buttons for now, and no
// advert can be shown yet, so every request is answered "no reward"; banners, interstitials and
// the mediation SDK come later.
#include <functional>

#include "engine/scene/Component.h"

namespace game {

class AdsManager_Mediation : public engine::Behaviour {
 public:
  static engine::Ref<AdsManager_Mediation> Instance;

  void Awake() override;
  // `actionAfterAd` gets true once the reward is granted, false when no advert could be shown.
  void ShowRewardedAd(const std::function<void(bool)>& actionAfterAd);
};

}  // namespace game
