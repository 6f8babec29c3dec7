/*
 * Once per frame or once per physics step, RotateTurret either tracks aimPoint or brings the mount
 * back to its rest pose. SetAimpoint supplies the target and starts tracking, while SetIdle
 * switches between the two modes. Tracking turns the base first and the barrels second, because
 * the barrels' pitch is worked out in the base's space. Both steps cap the wanted direction with
 * TurnToward, then move toward it at a limited rate, so the mount lags behind a fast target.
 */
#include "game/vehicles/gun/TurretRotation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/player/FPSPlayer.h"

namespace game::Turrets {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Turns the direction `from` toward `to` by at most maxDegrees; the result has `to`'s length.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float maxDegrees) {
  const Vector3 a = engine::Normalized(from);
  const Vector3 b = engine::Normalized(to);
  const float length = engine::Magnitude(to);
  // A zero-length target has no direction to turn to and goes back unchanged.
  if (length <= 0) return to;
  // With a limit of 60, a target 45 degrees off is returned as it is, and one 80 degrees off
  // becomes a direction 60 degrees off.
  if (engine::AngleBetween(a, b) <= maxDegrees) return to;
  Vector3 axis = engine::Cross(a, b);
  // Opposite directions: any axis across them will do.
  if (engine::Magnitude(axis) < 1e-6f) axis = std::abs(a.y) < 0.99f ? engine::Cross(a, engine::Vec3::up)
                                                                      : engine::Cross(a, engine::Vec3::right);
  // A positive turn about the cross product of a and b moves a toward b.
  return engine::AngleAxis(maxDegrees, engine::Normalized(axis)) * a * length;
}

// The engine's rotation equality: the two are the same within float noise.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b) > 1.0f - 1e-6f; }

}  // namespace

Vector3 TurretRotation::AimPoint{0, 0, 0};
Vector3 TurretRotation::hit2{0, 0, 0};

KESTREL_STATICS(TurretRotation) {
  TurretRotation::AimPoint = Vector3{0, 0, 0};
  TurretRotation::hit2 = Vector3{0, 0, 0};
}

void TurretRotation::OnEnable() {
  aimPoint = Vector3{0, 0, 0};
  aiming = false;
}

void TurretRotation::Start() {
  // While the gun is manned nothing may find the first-person player.
  FPSPlayer::Instance = nullptr;
  // Until a target is set, the aim lies 100 units straight ahead. A target given before Start is
  // kept.
  if (!aiming) aimPoint = transform()->position() + transform()->forward() * 100.0f;
}

// Update and FixedUpdate test the same flag in opposite ways, so only one of them turns the mount
// and the turn rate is not applied twice.
void TurretRotation::Update() {
  if (!runRotationsInFixed) RotateTurret();
}

void TurretRotation::FixedUpdate() {
  if (runRotationsInFixed) RotateTurret();
}

void TurretRotation::SetAimpoint(Vector3 position) {
  aimPoint = position;
  aiming = true;
}

void TurretRotation::SetIdle(bool idle) {
  aiming = !idle;
  // Clearing atRest lets the next idle spell turn the mount back; RotateTurret does nothing while
  // idle and at rest.
  if (!idle) atRest = false;
}

void TurretRotation::RotateTurret() {
  if (aiming) {
    RotateBase();
    RotateBarrels();
  } else if (!atRest) {
    atRest = RotateToIdle();
  }
}

void TurretRotation::RotateBase() {
  const float dt = engine::Time::deltaTime;
  Vector3 local = transform()->InverseTransformPoint(aimPoint);
  // Dropping the height leaves pure yaw.
  local.y = 0;
  Vector3 goal = local;
  // Negative local x is the left side, so each side has its own limit.
  if (limitTraverse) goal = TurnToward(engine::Vec3::forward, local, local.x < 0 ? leftTraverse : rightTraverse);
  const Quaternion look = engine::LookRotation(goal);
  if (engine::Transform* base = turretBase.get()) {
    // At 30 degrees per second, a 0.02 s step turns the base by at most 0.6 degrees.
    base->SetLocalRotation(engine::RotateTowards(base->localRotation(), look, turnRate * dt));
  }
  if (engine::Transform* gunner = Player.get()) {
    // The gunner heads for the same local rotation at about 27.3 degrees per second when the base
    // does 30.
    gunner->SetLocalRotation(engine::RotateTowards(gunner->localRotation(), look, turnRate / 1.1f * dt));
  }
}

void TurretRotation::RotateBarrels() {
  engine::Transform* base = turretBase.get();
  engine::Transform* barrels = turretBarrels.get();
  if (!base || !barrels) return;
  Vector3 local = base->InverseTransformPoint(aimPoint);
  // Without the sideways part only pitch remains; yaw is the base's job.
  local.x = 0;
  // With a depression of 5, a target 20 degrees below level gives a goal 5 degrees below.
  const Vector3 goal = TurnToward(engine::Vec3::forward, local, local.y >= 0 ? elevation : depression);
  barrels->SetLocalRotation(
      engine::RotateTowards(barrels->localRotation(), engine::LookRotation(goal), 2.0f * turnRate * engine::Time::deltaTime));
}

// Rest is the identity local rotation for both parts. The result is true only when both exist and
// have arrived, so with either one unset the idle turn runs on every step.
bool TurretRotation::RotateToIdle() {
  const float step = turnRate * engine::Time::deltaTime;
  engine::Transform* base = turretBase.get();
  engine::Transform* barrels = turretBarrels.get();
  if (base) base->SetLocalRotation(engine::RotateTowards(base->localRotation(), engine::kIdentity, step));
  if (barrels) barrels->SetLocalRotation(engine::RotateTowards(barrels->localRotation(), engine::kIdentity, 2.0f * step));
  return base && barrels && SameRotation(base->localRotation(), engine::kIdentity) &&
         SameRotation(barrels->localRotation(), engine::kIdentity);
}

KESTREL_COMPONENT_AS(TurretRotation, "Turrets.TurretRotation", Behaviour) {
  t.Field("runRotationsInFixed", &TurretRotation::runRotationsInFixed);
  t.Field("turretBase", &TurretRotation::turretBase);
  t.Field("Player", &TurretRotation::Player);
  t.Field("turretBarrels", &TurretRotation::turretBarrels);
  t.Field("turnRate", &TurretRotation::turnRate);
  t.Field("limitTraverse", &TurretRotation::limitTraverse);
  t.Field("leftTraverse", &TurretRotation::leftTraverse);
  t.Field("rightTraverse", &TurretRotation::rightTraverse);
  t.Field("elevation", &TurretRotation::elevation);
  t.Field("depression", &TurretRotation::depression);
  t.Field("showArcs", &TurretRotation::showArcs);
  t.Field("showDebugRay", &TurretRotation::showDebugRay);
  t.Field("layerMask", &TurretRotation::layerMask);
  t.Field("anim", &TurretRotation::anim);
  t.Field("aimPoint", &TurretRotation::aimPoint);
  t.Field("aiming", &TurretRotation::aiming);
  t.Field("atRest", &TurretRotation::atRest);
  t.Method("SetIdle", &TurretRotation::SetIdle);
}

}  // namespace game::Turrets
