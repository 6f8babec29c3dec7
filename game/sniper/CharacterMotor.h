#pragma once
// The sniper rig's walker: the inputs the look controller and the input reader write. The walking
// itself (speeds, jumps, slopes) is tuned per scene and not built yet.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CharacterMotor : public engine::Behaviour {
 public:
  engine::Vector3 inputMoveDirection{0, 0, 0};  // world direction
  bool inputJump = false;
  float boostMults = 1;  // speed multiplier
};

}  // namespace game
