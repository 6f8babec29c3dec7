/*
 * Turns look and move input into the rig's rotation and the motor's direction. Aim or a direct
 * write sets mouseDirection; Update adds it to target angles, lets the applied angles follow them,
 * and rotates the object chosen by Turned. Stun sets a pitch kick that Update fades out. Move
 * reads the yaw of that same object, so walking follows the view. Calls that need the motor do
 * nothing while it is unset.
 */
#include "game/sniper/FPSController.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/sniper/CharacterMotor.h"

namespace game {

namespace {
constexpr float kStunDecay = 20;  // the kick loses this share of itself each frame
constexpr float kFullTurn = 360;
}  // namespace

engine::Ref<FPSController> FPSController::Instance;

KESTREL_STATICS(FPSController) { FPSController::Instance = nullptr; }

void FPSController::Start() {
  Instance = this;
  if (!FPSCamera) FPSCamera = GetComponentInChildren<engine::Camera>();
  motor = GetComponent<CharacterMotor>();
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
  // Update builds the look rotation from this starting pose, so reading it again after turning has
  // begun would add the turn twice.
  originalRotation = transform()->localRotation();
}

engine::Transform* FPSController::Turned() const { return FPSmain ? FPSmain->transform() : transform(); }

void FPSController::Update() {
  const float dx = mouseDirection.x * sensitivityX * sensitivityXMult;
  const float dy = mouseDirection.y * sensitivityY * sensitivityYMult;
  // A kick of 0.2 becomes 0.19, then 0.1805. The step is per frame and not scaled by time, so
  // higher frame rates fade it sooner.
  stunY -= stunY / kStunDecay;
  rotationXtemp += dx;
  rotationYtemp += dy;
  // t is the share of the gap that remains: Speed 30 with a fixed step of 0.02 gives 0.6, so 40%
  // of the gap closes per frame. A larger Speed therefore means a slower follow, and at t = 1 the
  // angles stop following their targets.
  const float t = std::clamp(Speed * engine::Time::fixedDeltaTime, 0.0f, 1.0f);
  rotationX = rotationXtemp + (rotationX - rotationXtemp) * t;
  rotationY = rotationYtemp + (rotationY - rotationYtemp) * t;
  if (rotationX >= kFullTurn || rotationX <= -kFullTurn) {
    // Both values restart together; a target left at a full turn would pull the applied angle
    // straight back.
    rotationX = 0;
    rotationXtemp = 0;
  }
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  // Limiting the target too keeps input past the limit from piling up, so reversing the look
  // responds at once.
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
  const engine::Quaternion yaw = engine::AngleAxis(rotationX, engine::Vec3::up);
  // The kick is added after the clamp and not stored in rotationY, so it may pass the pitch limit
  // and fades without moving the aim.
  const engine::Quaternion pitch = engine::AngleAxis(rotationY + stunY, engine::Vec3::left);
  Turned()->SetLocalRotation(originalRotation * yaw * pitch);
}

void FPSController::Move(engine::Vector3 v) {
  // Stored before shaping, because Gun rolls the rifle by the raw sideways input.
  direction = v;
  if (v != engine::Vec3::zero) {
    const float length = engine::Magnitude(v);
    const float reach = std::min(length, 1.0f);
    // A half push of 0.5 gives 0.25, and a diagonal (1, 0, 1) of length 1.41 is cut to length 1.
    v = v / length * (reach * reach);  // stronger response toward full deflection
  }
  if (!motor) return;
  // Taking the yaw alone keeps the movement level when the player looks up or down.
  const float yawDegrees = engine::EulerAngles(Turned()->rotation()).y;
  motor->inputMoveDirection = engine::AngleAxis(yawDegrees, engine::Vec3::up) * v;
}

// The argument means visible: true shows the gun view and false hides it.
void FPSController::HideGun(bool visible) {
  if (GunView) GunView->SetEnabled(visible);
}

void FPSController::Boost(float mult) {
  if (motor) motor->boostMults = mult;
}

void FPSController::Jump(bool jump) {
  if (motor) motor->inputJump = jump;
}

void FPSController::Aim(engine::Vector2 look) { mouseDirection = look; }

void FPSController::Stun(float val) { stunY = val; }

void FPSController::Holdbreath(float /*noiseMult*/) {}

float FPSController::ClampAngle(float angle, float min, float max) {
  // At most one turn is taken off before clamping: 370 becomes 10, while 730 becomes 370 and ends
  // at max. Exactly 360 is not wrapped.
  if (angle < -kFullTurn) angle += kFullTurn;
  if (angle > kFullTurn) angle -= kFullTurn;
  return std::clamp(angle, min, max);
}

engine::Vector3 FPSController::MotorVelocity() const {
  auto* controller = GetComponent<engine::CharacterController>();
  return controller ? controller->velocity() : engine::Vector3{0, 0, 0};
}

KESTREL_COMPONENT(FPSController, Behaviour) {
  t.Field("FPSCamera", &FPSController::FPSCamera);
  t.Field("FPSmain", &FPSController::FPSmain);
  t.Field("GunView", &FPSController::GunView);
  t.Field("sensitivityX", &FPSController::sensitivityX);
  t.Field("sensitivityY", &FPSController::sensitivityY);
  t.Field("sensitivityXMult", &FPSController::sensitivityXMult);
  t.Field("sensitivityYMult", &FPSController::sensitivityYMult);
  t.Field("minimumX", &FPSController::minimumX);
  t.Field("maximumX", &FPSController::maximumX);
  t.Field("minimumY", &FPSController::minimumY);
  t.Field("maximumY", &FPSController::maximumY);
  t.Field("Speed", &FPSController::Speed);
  t.Method("HideGun", &FPSController::HideGun);
  t.Method("Boost", &FPSController::Boost);
  t.Method("Jump", &FPSController::Jump);
  t.Method("Stun", &FPSController::Stun);
  t.Method("Holdbreath", &FPSController::Holdbreath);
}

}  // namespace game
