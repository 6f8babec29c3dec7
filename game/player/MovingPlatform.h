#pragma once
// A platform on a kinematic rigid body that travels from where it starts to `travel` away and
// back at `speed`, resting `pauseTime` seconds at each end. It moves its transform every physics
// step, so a walker standing on it (which the walker parents to it) rides along without slipping.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/player/PlatformTravel.h"

namespace game {

class MovingPlatform : public engine::Behaviour {
 public:
  engine::Vector3 travel{0, 0, 4};  // world offset of the far end
  float speed = 2;
  float pauseTime = 1;

  void Start() override;
  void FixedUpdate() override;

 private:
  PlatformTravel route_;
};

}  // namespace game
