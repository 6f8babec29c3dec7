#pragma once
// A start marker of the tank scene: enabling it puts the player's tank on it and turns the orbit
// camera to the angles the marker was placed for.
#include "engine/scene/Component.h"

namespace game {

class TankPositionAndRotationSet : public engine::Behaviour {
 public:
  float xvalue = 0;  // camera pitch to start from, degrees
  float yvalue = 0;  // camera yaw to start from, degrees

  void OnEnable() override;
  void PositionSet();
};

}  // namespace game
