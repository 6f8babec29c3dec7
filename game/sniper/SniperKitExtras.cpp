/*
 * Two independent components do the work here: a mouse look that splits pitch and yaw between its
 * own transform and the player's, and a walker that draws a random point and state, then turns,
 * animates and moves until its think time runs out. The walker tests for ground after moving, so
 * fall speed gathered in one frame first acts in the next.
 */
#include "game/sniper/SniperKitExtras.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
constexpr float kPitchLimit = 90;
constexpr float kTurnRate = 5;
constexpr float kPoseFade = 0.3f;
constexpr float kGravity = -90;
constexpr float kGroundSlack = 0.1f;
}  // namespace

void CameraMovement::Update() {
  const float dt = engine::Time::deltaTime;
  rotationOnX -= engine::Input::GetAxis("Mouse Y") * dt * mouseSensitivity;
  // The running angle is clamped itself, not just the rotation made from it, so pushing past the
  // limit stores no excess to be undone on the way back.
  rotationOnX = std::clamp(rotationOnX, -kPitchLimit, kPitchLimit);
  transform()->SetLocalEulerAngles(engine::Vector3(rotationOnX, 0, 0));
  if (player) player->Rotate(engine::Vector3(0, engine::Input::GetAxis("Mouse X") * dt * mouseSensitivity, 0));
}

void Enemy::Start() {
  if (!AnimationObject) AnimationObject = GetComponent<engine::Animation>();
  characterController = GetComponent<engine::CharacterController>();
  if (AnimationObject) AnimationObject->PlayQueued(IdlePose);
}

bool Enemy::Grounded() const {
  if (characterController && characterController->isGrounded()) return true;
  auto* collider = GetComponent<engine::Collider>();
  if (!collider) return false;
  return engine::Physics::Raycast(collider->bounds().center, engine::Vec3::down, DistanceToGround + kGroundSlack);
}

void Enemy::Update() {
  const float dt = engine::Time::deltaTime;
  // timethink starts at zero, so the first Update already draws a target; after that a new one
  // comes once the drawn delay has run down.
  if (timethink <= 0) {
    targetPosition = engine::Vector3(engine::Random::Range(-PatolDistance, PatolDistance), transform()->position().y,
                                     engine::Random::Range(-PatolDistance, PatolDistance));
    timethink = engine::Random::Range(AiDelayMin, AiDelayMax);
    state = engine::Random::Range(0, 2);
  } else {
    timethink -= dt;
  }
  engine::Vector3 toTarget = targetPosition - transform()->position();
  toTarget.y = 0;  // turns on the spot, never tilts
  // A zero vector has no direction to look along, so the walker keeps its rotation when it stands
  // exactly on the target.
  if (engine::Magnitude(toTarget) > 0) {
    const engine::Quaternion facing = engine::LookRotation(toTarget);
    // Covers a fraction of the remaining angle, so the turn eases out: a 0.02 s frame closes a
    // tenth of it.
    transform()->SetRotation(engine::Slerp(transform()->rotation(), facing, dt * kTurnRate));
  }
  if (state == 0) {
    if (AnimationObject) AnimationObject->CrossFade(RunPose, kPoseFade);
    // The cap keeps a long frame from blending past the goal; with Slip at 10, frames of 0.1 s or
    // more take the new direction at once.
    moveDirection = engine::LerpVec(moveDirection, engine::Normalized(toTarget), std::min(dt * Slip, 1.0f));
  } else {
    if (AnimationObject) AnimationObject->CrossFade(IdlePose, kPoseFade);
    moveDirection = engine::Vec3::zero;
  }
  if (characterController) {
    characterController->Move(engine::Vector3(moveDirection.x, fallvelocity, moveDirection.z) * Speed * dt);
  }
  isGrounded = Grounded();
  if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

KESTREL_COMPONENT(CameraMovement, Behaviour) {
  t.Field("rotationOnX", &CameraMovement::rotationOnX);
  t.Field("mouseSensitivity", &CameraMovement::mouseSensitivity);
  t.Field("player", &CameraMovement::player);
}

KESTREL_COMPONENT(Enemy, Behaviour) {
  t.Field("GravityMult", &Enemy::GravityMult);
  t.Field("Slip", &Enemy::Slip);
  t.Field("AnimationObject", &Enemy::AnimationObject);
  t.Field("Speed", &Enemy::Speed);
  t.Field("PatolDistance", &Enemy::PatolDistance);
  t.Field("AiDelayMax", &Enemy::AiDelayMax);
  t.Field("AiDelayMin", &Enemy::AiDelayMin);
  t.Field("RunPose", &Enemy::RunPose);
  t.Field("IdlePose", &Enemy::IdlePose);
  t.Field("DistanceToGround", &Enemy::DistanceToGround);
}

KESTREL_COMPONENT(QB_Environment, Behaviour) {}

}  // namespace game
