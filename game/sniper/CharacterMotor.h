#pragma once
// The sniper rig's walker: moves the rig's character controller from the look controller's move
// input, with a run boost, jumps and gravity. Speeds and gravity are tuned per scene.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class CharacterController;
}

namespace game {

class CharacterMotor : public engine::Behaviour {
 public:
  engine::Vector3 inputMoveDirection{0, 0, 0};  // world direction
  bool inputJump = false;
  float boostMults = 1;  // speed multiplier

  float maxSpeed = 6;       // walking, metres per second
  float acceleration = 30;  // metres per second each second, on the ground
  float jumpSpeed = 5;
  float gravity = 20;
  float maxFallSpeed = 20;

  engine::Vector3 velocity{0, 0, 0};  // computed
  bool grounded = false;              // computed

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::CharacterController> controller_;
};

}  // namespace game
