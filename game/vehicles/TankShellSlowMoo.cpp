/*
 * Flies a shell in a straight line toward a fixed hit point and asks for the hit camera once it
 * has passed that point. Launch stores the direction, speed and target and freezes the target's
 * body; Update then moves and spins the shell, while FixedUpdate tests for the pass as long as a
 * target is set. Launch has to come first, since the movement runs on the direction and force it
 * stores.
 */
#include "game/vehicles/TankShellSlowMoo.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/EnemyController.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/TankController.h"

namespace game {

void TankShellSlowMoo::Launch(float force, engine::Transform* target, engine::Vector3 point) {
  if (FireMuzzleEffect) FireMuzzleEffect->SetActive(true);
  direction = SlowMotionFlightDirection(transform()->position(), point);
  isEnemyShot = false;
  hitTransform = target;
  shootingForce = force;
  hitPoint = point;
  // The target stops under physics, so it stays where the hit point was taken.
  if (engine::Alive(target)) {
    if (auto* body = target->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  }
}

void TankShellSlowMoo::Update() {
  Move();
  Rotate();
}

void TankShellSlowMoo::FixedUpdate() {
  if (hitTransform) CheckDistanceToEnemy();
}

void TankShellSlowMoo::Move() {
  transform()->Translate(direction * shootingForce * engine::Time::deltaTime, true);
}

void TankShellSlowMoo::Rotate() {
  // Only the first child spins, so the shell's own forward, which CheckDistanceToEnemy relies on,
  // is left alone.
  if (transform()->childCount() > 0) transform()->GetChild(0)->Rotate(rotationSpeed * engine::Time::deltaTime);
}

void TankShellSlowMoo::CheckDistanceToEnemy() {
  if (!TankController::instance) return;
  forward = transform()->forward();
  toOther = hitPoint - transform()->position();
  // Zero or more means the hit point is still ahead or level. With forward (0, 0, 1) and the shell
  // 2 units past the point, toOther is (0, 0, -2) and the dot product is -2, so the check goes on.
  if (glm::dot(forward, toOther) >= 0) return;
  // The hit camera's own guard makes later calls do nothing.
  if (HitOnce && hitTransform->GetComponent<DestroyTank1>() && BulletTimeController::Instance)
    BulletTimeController::Instance->ChangeCamera();
}

void TankShellSlowMoo::ShootEnemy(engine::Transform* target, EnemyController* enemy) {
  isEnemyShot = true;
  SlowMotionShotReaction(*transform(), target, enemy);
}

void TankShellSlowMoo::RemoveFromDogSigth(engine::GameObject* obj) { ReportSlowMotionKill(obj); }

KESTREL_COMPONENT(TankShellSlowMoo, Behaviour) {
  t.Field("hitTransform", &TankShellSlowMoo::hitTransform);
  t.Field("ExplosionParticle", &TankShellSlowMoo::ExplosionParticle);
  t.Field("TankExplosion", &TankShellSlowMoo::TankExplosion);
  t.Field("isEnemyShot", &TankShellSlowMoo::isEnemyShot);
  t.Field("shootingForce", &TankShellSlowMoo::shootingForce);
  t.Field("direction", &TankShellSlowMoo::direction);
  t.Field("hitPoint", &TankShellSlowMoo::hitPoint);
  t.Field("rotationSpeed", &TankShellSlowMoo::rotationSpeed);
  t.Field("FireMuzzleEffect", &TankShellSlowMoo::FireMuzzleEffect);
  t.Field("toOther", &TankShellSlowMoo::toOther);
  t.Field("forward", &TankShellSlowMoo::forward);
  t.Field("HitOnce", &TankShellSlowMoo::HitOnce);
  t.Field("KillAllEnemiesOnlyOnce", &TankShellSlowMoo::KillAllEnemiesOnlyOnce);
  t.Method("RemoveFromDogSigth", &TankShellSlowMoo::RemoveFromDogSigth);
}

}  // namespace game
