#include "game/vehicles/EnemyTankTurret.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/EnemyFireScript.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankMovement.h"
#include "game/vehicles/TankController.h"

namespace game {

namespace {

engine::Vector3 UnitOrZero(const engine::Vector3& v) {
  const float length = engine::Magnitude(v);
  return length > 0.00001f ? v / length : engine::Vector3{0, 0, 0};
}

float SignedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void EnemyTankTurret::Update() {
  if (!Target) return;
  EnemyTankMovement* movement = GetComponent<EnemyTankMovement>();
  EnemyTankController* controller = GetComponent<EnemyTankController>();
  if (engine::Distance(transform()->position(), Target->position()) < AttackDistance) {
    if (StopWhenEnemySpotted) {
      if (movement) movement->SetEnabled(false);
      if (controller) controller->accel = 0;
    }
    EnemyFireScript* gun = GetComponent<EnemyFireScript>();
    engine::RaycastHit hit;
    const engine::Vector3 origin = elevator->position();
    const engine::Vector3 direction = elevator->forward();
    if (engine::PlayerPrefs::GetInt("SoldierMode") == 1) {
      if (engine::Physics::Raycast(origin, direction, hit, engine::Physics::Infinity, layer.value) && gun)
        gun->Fire = hit.collider->gameObject()->GetComponent<FPSPlayer>() != nullptr;
    } else if (engine::Physics::Raycast(origin, direction, hit)) {
      if (hit.collider->gameObject()->GetComponent<TankController>()) {
        if (PlayerSpeak) PlayerSpeak->SetActive(true);
        if (gun) gun->Fire = true;
      } else if (gun) {
        gun->Fire = false;
      }
    }
    AimRotater(Target->position());
    AimElevator(Target->position());
  } else if (StopWhenEnemySpotted) {
    if (movement) movement->SetEnabled(true);
    if (controller) controller->SetEnabled(true);
  }
}

void EnemyTankTurret::AimRotater(const engine::Vector3& target) {
  const engine::Vector3 r = UnitOrZero(rotator->right());
  const float offset = engine::Dot(target, r) - engine::Dot(rotator->position(), r);
  AimRotateValue = std::abs(offset) > 1 ? 1.0f : 0.2f;
  if (std::abs(offset) > 0.1f) Rotate(offset > 0 ? AimRotateValue : -AimRotateValue);
}

void EnemyTankTurret::AimElevator(const engine::Vector3& target) {
  const engine::Vector3 u = UnitOrZero(elevator->up());
  const float offset = engine::Dot(target - elevator->position(), u);
  ElvRotateValue = std::abs(offset) > 1 ? 0.3f : 0.2f;
  Elevate(offset > 0 ? ElvRotateValue : -ElvRotateValue);
}

void EnemyTankTurret::Rotate(float direction) {
  const engine::Vector3 e = rotator->localEulerAngles();
  float yaw = SignedDegrees(e.y + std::clamp(direction, -1.0f, 1.0f) * turnSpeed * engine::Time::fixedDeltaTime);
  if (std::abs(minRotation) + std::abs(maxRotation) > 0) yaw = std::clamp(yaw, minRotation, maxRotation);
  rotator->SetLocalEulerAngles({e.x, yaw, e.z});
}

void EnemyTankTurret::Elevate(float direction) {
  const engine::Vector3 e = elevator->localEulerAngles();
  // Raising the barrel is a negative pitch.
  float pitch = SignedDegrees(e.x + std::clamp(-direction, -1.0f, 1.0f) * turnSpeed * engine::Time::fixedDeltaTime);
  pitch = std::clamp(pitch, -maxElevation, -minElevation);
  elevator->SetLocalEulerAngles({pitch, e.y, e.z});
}

KESTREL_COMPONENT(EnemyTankTurret, Behaviour) {
  using T = EnemyTankTurret;
  t.Field("Target", &T::Target);
  t.Field("elevator", &T::elevator);
  t.Field("minElevation", &T::minElevation);
  t.Field("maxElevation", &T::maxElevation);
  t.Field("rotator", &T::rotator);
  t.Field("minRotation", &T::minRotation);
  t.Field("maxRotation", &T::maxRotation);
  t.Field("accuracy", &T::accuracy);
  t.Field("turnSpeed", &T::turnSpeed);
  t.Field<engine::LayerMask>("TargetMask", &T::TargetMask);
  t.Field("RaycastPosition", &T::RaycastPosition);
  t.Field("StopWhenEnemySpotted", &T::StopWhenEnemySpotted);
  t.Field("AimRotateValue", &T::AimRotateValue);
  t.Field("ElvRotateValue", &T::ElvRotateValue);
  t.Field("AttackDistance", &T::AttackDistance);
  t.Field("PlayerSpeak", &T::PlayerSpeak);
  t.Field<engine::LayerMask>("TargetLayer", &T::TargetLayer);
  t.Field<engine::LayerMask>("layer", &T::layer);
  t.Method("Elevate", &T::Elevate);
  t.Method("Rotate", &T::Rotate);
}

}  // namespace game
