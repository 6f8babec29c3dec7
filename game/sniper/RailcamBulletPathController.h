#pragma once
// A rail that follows the projectile. Every rail reports its way clear.
#include "game/sniper/RailcamPathController.h"

namespace game {

class RailcamBulletPathController : public RailcamPathController {
 public:
  int mask = 0;

  bool CheckIfPathISClear(engine::Transform* target, float distance, engine::Quaternion orientation) override;
};

}  // namespace game
