/*
 * Walks a character controller by steering a stored velocity toward the requested one and moving
 * by it each frame. The grounded result of one frame's Move decides whether the next frame may
 * jump.
 */
#include "game/sniper/CharacterMotor.h"

#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

void CharacterMotor::Start() { controller_ = GetComponent<engine::CharacterController>(); }

void CharacterMotor::Update() {
  if (!controller_ || !controller_->isActiveAndEnabled()) return;
  const float dt = engine::Time::deltaTime;
  engine::Vector3 wanted = inputMoveDirection * (maxSpeed * boostMults);
  wanted.y = 0;
  engine::Vector3 flat(velocity.x, 0, velocity.z);
  const engine::Vector3 change = wanted - flat;
  const float step = acceleration * dt;
  const float length = engine::Magnitude(change);
  // With acceleration 30 and a frame of 0.02 s the step is 0.6, so reaching speed 6 from rest
  // takes ten frames. The first case also covers zero change, which would otherwise divide by
  // zero.
  flat += length <= step ? change : change / length * step;
  velocity.x = flat.x;
  velocity.z = flat.z;
  if (grounded && inputJump) {
    velocity.y = jumpSpeed;
  } else if (grounded) {
    velocity.y = std::min(velocity.y, 0.0f);
  }
  // Gravity also acts on the ground, which keeps a slight downward push in Move for the ground
  // test.
  velocity.y = std::max(velocity.y - gravity * dt, -maxFallSpeed);
  controller_->Move(velocity * dt);
  grounded = controller_->isGrounded();
  if (grounded && velocity.y < 0) velocity.y = 0;
}

KESTREL_COMPONENT(CharacterMotor, Behaviour) {
  t.Field("inputMoveDirection", &CharacterMotor::inputMoveDirection);
  t.Field("inputJump", &CharacterMotor::inputJump);
  t.Field("boostMults", &CharacterMotor::boostMults);
  t.Field("maxSpeed", &CharacterMotor::maxSpeed);
  t.Field("acceleration", &CharacterMotor::acceleration);
  t.Field("jumpSpeed", &CharacterMotor::jumpSpeed);
  t.Field("gravity", &CharacterMotor::gravity);
  t.Field("maxFallSpeed", &CharacterMotor::maxFallSpeed);
}

}  // namespace game
