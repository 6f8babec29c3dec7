#pragma once
// An elevator on a kinematic rigid body: it rises `height` metres from where it starts and comes
// back down at `speed`, resting `pauseTime` seconds at the top and at the bottom. Like the moving
// platform it moves its transform every physics step and carries the walker parented to it.
#include "engine/scene/Component.h"
#include "game/player/PlatformTravel.h"

namespace game {

class MovingElevator : public engine::Behaviour {
 public:
  float height = 3;
  float speed = 1.5f;
  float pauseTime = 2;

  void Start() override;
  void FixedUpdate() override;

 private:
  PlatformTravel route_;
};

}  // namespace game
