#pragma once
// The reward popup: each time it shows, it plays its tween and hides itself 1.2 s of game time
// later.
#include "engine/scene/Component.h"

namespace game {

class RewardedPoints : public engine::Behaviour {
 public:
  void OnEnable() override;
  void Deactive();
};

}  // namespace game
