/*
 * Settles a shell's hit by the layer of the struck object. Both callbacks hand that object to
 * Struck, which hurts the player's tank through the PlayerHealth1 singleton or just plays the
 * ordinary burst sound. Whatever the layer, Struck then spawns the explosion, if one is set, and
 * switches off the box collider.
 */
#include "game/vehicles/EnemyShellScript1.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/PlayerHealth1.h"

namespace game {

namespace {
constexpr int kPlayerTankLayer = 16;
}

void EnemyShellScript1::OnTriggerEnter(engine::Collider* other) { Struck(*other->gameObject()); }

void EnemyShellScript1::OnCollisionEnter(const engine::Collision& collision) { Struck(*collision.gameObject); }

void EnemyShellScript1::Struck(engine::GameObject& struck) {
  auto* source = GetComponent<engine::AudioSource>();
  if (struck.layer == kPlayerTankLayer) {
    if (source) source->PlayOneShot(TankExplosion);
    PlayerHealth1& health = *PlayerHealth1::Instance;
    // Die is read after the damage, so the hit that kills is also the one that swaps the tank for
    // its wreck.
    health.ReduceHealth();
    if (health.Die) {
      KrellCamera& camera = *KrellCamera::Instance;
      camera.Destroyed = true;
      if (engine::Transform* parent = struck.transform()->parent()) {
        if (auto* wreck = parent->GetComponent<DestroyTank1>()) {
          // The camera gets its new target before the parent is destroyed below; KrellCamera stops
          // following when its target is null.
          if (wreck->DestroyBody) camera.tank = wreck->DestroyBody->transform();
          wreck->DestroyedTank();
        }
        engine::Destroy(parent->gameObject());
      }
    }
  } else if (source) {
    source->PlayOneShot(ShellExplosion);
  }
  if (ExplosionParticle)
    engine::Instantiate(ExplosionParticle.get(), transform()->position(), transform()->rotation());
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

KESTREL_COMPONENT(EnemyShellScript1, Behaviour) {
  t.Field("ExplosionParticle", &EnemyShellScript1::ExplosionParticle);
  t.Field("ShellExplosion", &EnemyShellScript1::ShellExplosion);
  t.Field("TankExplosion", &EnemyShellScript1::TankExplosion);
}

}  // namespace game
