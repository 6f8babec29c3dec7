/*
 * Handles a shell's hits through three separate paths: a ray on each physics step, trigger entry
 * and solid contact. Each path finds the tank's health in its own way and lowers the fill of its
 * bar, and KillTank is the common end for a tank that is down. Every accepted hit finishes in
 * Explode. RaycastDetection limits the ray's damage to its first hit, while Explode switches off
 * the box collider that the other two paths can use.
 */
#include "game/vehicles/ShellScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/missions/ModelDestroy.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyHealth.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "game/vehicles/TankController.h"

namespace game {

namespace {

constexpr float kRayLength = 5;
constexpr float kAlertRadius = 100;
constexpr float kRayAlert = 500;      // every turret near a ray hit
constexpr float kStruckAlert = 1000;  // the turret of the tank struck
constexpr float kShellHitLoss = 0.6f;      // a full bar takes two hits
constexpr int kTankPartLayer = 15;
constexpr int kModelLayer = 18;

// Trigger and contact drop these layers before anything else, so the shell neither explodes nor
// loses its collider on them. The ray does not ask here; its filter is layerMask.
bool Ignored(int layer) { return layer == 2 || layer == 20; }

// For parts whose health component sits on their direct parent; the result is null without a
// parent or without that component.
EnemyHealth* ParentHealth(engine::GameObject& obj) {
  engine::Transform* parent = obj.transform()->parent();
  return parent ? parent->GetComponent<EnemyHealth>() : nullptr;
}

void Alert(engine::GameObject* tank, float distance) {
  if (!tank) return;
  if (auto* turret = tank->GetComponent<EnemyTankTurret>()) turret->AttackDistance = distance;
}

// Lowers the bar unless it already shows empty; true when the tank is then down.
bool Lower(engine::Image& bar) {
  if (bar.fillAmount() != 0) bar.SetFillAmount(bar.fillAmount() - kShellHitLoss);
  // A full bar goes from 1 to 0.4 and the tank stays up. The next hit would take it to -0.2, so
  // the test accepts anything at or below zero.
  return bar.fillAmount() <= 0;
}

}  // namespace

void ShellScript::FixedUpdate() {
  if (!engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, kRayLength, layerMask)) return;
  if (RaycastDetection && hit.transform) RayDamage(*hit.transform->gameObject());
  // The ray can go on hitting in later steps, so the flag is cleared here to keep the damage from
  // being dealt again.
  RaycastDetection = false;
  Explode();
}

void ShellScript::RayDamage(engine::GameObject& struck) {
  {
    // The inner block ends the buffer's life before the damage below, which may destroy the struck
    // tank.
    engine::QueryBuffer<engine::Ref<engine::Collider>> near;
    engine::Physics::OverlapSphereNonAlloc(transform()->position(), kAlertRadius, near.list());
    for (const auto& collider : near.list()) {
      if (!collider) continue;
      // Turrets are looked for on the direct parent of each collider in range. Several colliders
      // under one parent just set the same distance again.
      if (engine::Transform* parent = collider->transform()->parent()) Alert(parent->gameObject(), kRayAlert);
    }
  }
  if (auto* health = struck.GetComponent<EnemyHealth>()) {
    Alert(&struck, kRayAlert);
    // One_Shoot_Kill skips Lower altogether, so such a tank dies with its bar untouched. Otherwise
    // a hit that leaves some fill ends here without a sound.
    if (!health->One_Shoot_Kill && !Lower(*health->HealthBar)) return;
    KillTank(struck, true);
  } else if (EnemyHealth* owner = struck.layer == kTankPartLayer ? ParentHealth(struck) : nullptr) {
    if (Lower(*owner->HealthBar)) KillTank(*owner->gameObject(), true);
  } else if (struck.layer == kModelLayer) {
    if (auto* model = struck.GetComponent<ModelDestroy>()) model->DestroyModel();
    Play(TankExplosion);
  } else {
    Play(ShellExplosion);
  }
}

void ShellScript::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject& struck = *other->gameObject();
  if (Ignored(struck.layer)) return;
  if (EnemyHealth* owner = struck.layer == kTankPartLayer ? ParentHealth(struck) : nullptr) {
    engine::Image& bar = *owner->HealthBar;
    // A bar at exactly zero is neither lowered nor alerted on this path, so the trigger does not
    // kill a tank already shown empty.
    if (bar.fillAmount() != 0) {
      Alert(owner->gameObject(), kStruckAlert);
      if (Lower(bar)) KillTank(*owner->gameObject(), true);
    }
  }
  if (struck.layer == kModelLayer) {
    if (auto* model = struck.GetComponent<ModelDestroy>()) model->DestroyModel();
    Play(TankExplosion);
  } else {
    // PlayOneShot lets sounds overlap, so after a kill this one joins the tank explosion from
    // KillTank.
    Play(ShellExplosion);
  }
  Explode();
}

void ShellScript::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& struck = *collision.gameObject;
  if (Ignored(struck.layer)) return;
  // Here the health sits on the struck object itself and the tank to remove is its parent, unlike
  // the trigger path, where the parent carries the health.
  auto* health = struck.layer == kTankPartLayer ? struck.GetComponent<EnemyHealth>() : nullptr;
  if (health) {
    engine::Image& bar = *health->HealthBar;
    engine::Transform* parent = struck.transform()->parent();
    // Halving never empties a bar: a contact only finishes a tank already shown empty.
    if (bar.fillAmount() != 0) {
      Alert(parent ? parent->gameObject() : nullptr, kStruckAlert);
      bar.SetFillAmount(bar.fillAmount() / 2);
    }
    if (bar.fillAmount() == 0 && parent) KillTank(*parent->gameObject(), false);
  } else {
    Play(ShellExplosion);
  }
  Explode();
}

// Counts the kill and removes the tank. With wreck set, the tank's own handler runs its
// destruction first; contact kills pass false and skip that step.
void ShellScript::KillTank(engine::GameObject& tank, bool wreck) {
  // Two hits landing before the tank is gone must not count it twice.
  auto* handler = tank.GetComponent<DestroyTank1>();
  if (handler && handler->Destroyed) return;
  TankController::TankKillsCounter += 1;
  if (EnemyTankCount1* count = EnemyTankCount1::Instance.get()) {
    // Lowered before the update call, so that UpdateTankCount finds the new number. The kill
    // counter above rises even on a level without this component.
    EnemyTankCount1::TankCount -= 1;
    count->UpdateTankCount();
  }
  Play(TankExplosion);
  if (wreck && handler) handler->DestroyedTank();
  engine::Destroy(&tank);
}

void ShellScript::Play(const engine::Ref<engine::AudioClip>& clip) {
  if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void ShellScript::Explode() {
  if (ExplosionParticle)
    engine::Instantiate(ExplosionParticle.get(), transform()->position(), transform()->rotation());
  // Ends further trigger and contact hits through this box. The object is left in place here, so
  // its AudioSource can play on.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

KESTREL_COMPONENT(ShellScript, Behaviour) {
  t.Field("ExplosionParticle", &ShellScript::ExplosionParticle);
  t.Field("ShellExplosion", &ShellScript::ShellExplosion);
  t.Field("TankExplosion", &ShellScript::TankExplosion);
  t.Field("RaycastDetection", &ShellScript::RaycastDetection);
  t.Field("layerMask", &ShellScript::layerMask);
}

}  // namespace game
