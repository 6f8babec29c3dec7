#pragma once
// The advert manager. No advert is shown yet: a rewarded request is
// answered at once, with the reward when the device is online and the device's advert fill says
// a rewarded advert plays to its end, else with no reward; an interstitial request answers "not
// shown" and banners do nothing; the mediation SDK comes later. The requests are virtual so tests
// can watch them.
#include <functional>

#include "engine/scene/Component.h"

namespace game {

class AdsManager_Mediation : public engine::Behaviour {
 public:
  enum class BannerType { SmallBannerType, LargeBannerType };
  enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

  static engine::Ref<AdsManager_Mediation> Instance;

  void Awake() override;
  // `actionAfterAd` gets true once the reward is granted, false when no advert could be shown.
  virtual void ShowRewardedAd(const std::function<void(bool)>& actionAfterAd);
  // `actionAfterAd` (may be empty) gets false when no interstitial could be shown.
  virtual void ShowInterstitial(float afterAdTimeScale, const std::function<void(bool)>& actionAfterAd);
  virtual void ShowBanner(BannerType banner, BannerPosition pos);
  virtual void HideBanner(BannerType banner);
};

}  // namespace game
