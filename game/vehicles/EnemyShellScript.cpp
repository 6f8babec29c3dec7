/*
 * Bursts a shell on what it strikes. The trigger and collision callbacks both lead to Burst, which
 * drops two layers outright and then branches on whether a TankController instance exists. With
 * one, only the player tank's layer counts; without one, every remaining layer counts and the
 * soldier is hurt through FPSPlayer. A burst that goes through ends by disabling the box collider,
 * while a filtered hit leaves the shell live.
 */
#include "game/vehicles/EnemyShellScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/PlayerHealth1.h"
#include "game/vehicles/TankController.h"

namespace game {

namespace {

constexpr int kEnemyShellIgnoreLayer = 2;
constexpr int kEnemyShellUnhitLayer = 20;
constexpr int kEnemyShellSoldierLayer = 11;
constexpr int kEnemyShellPlayerTankLayer = 16;

// Looks only at the collider's direct parent, so a collider at the scene root, or one whose parent
// carries no PlayerHealth1, costs nothing.
void EnemyShellHurtParentTank(engine::Collider& other) {
  engine::Transform* parent = other.transform()->parent();
  if (!parent) return;
  if (PlayerHealth1* health = parent->gameObject()->GetComponent<PlayerHealth1>()) health->ReduceHealth();
}

void EnemyShellPointArrow(engine::GameObject* at) {
  if (PainDirectionIndicator::Instance) PainDirectionIndicator::Instance->PointArrow(at);
}

}  // namespace

void EnemyShellScript::OnTriggerEnter(engine::Collider* other) {
  if (other) Burst(*other, false);
}

void EnemyShellScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Burst(*collision.collider, true);
}

void EnemyShellScript::Burst(engine::Collider& other, bool contact) {
  const int layer = other.gameObject()->layer;
  // Returning here keeps the collider enabled, so the shell can still burst on the next thing it
  // meets.
  if (layer == kEnemyShellIgnoreLayer || layer == kEnemyShellUnhitLayer) return;
  const engine::Ref<engine::AudioSource> audio = GetComponent<engine::AudioSource>();
  auto play = [&audio](const engine::Ref<engine::AudioClip>& clip) {
    audio->clip = clip;
    audio->Play();
  };
  auto spawnBlast = [this] {
    engine::Instantiate(&*ExplosionParticle, transform()->position(), transform()->rotation());
  };
  if (TankController::instance) {
    // A tank level: only the player's tank stops the shell.
    if (layer != kEnemyShellPlayerTankLayer) return;
    // A solid hit points the arrow at the shell itself, a trigger hit at the tank that fired it.
    EnemyShellPointArrow(contact ? gameObject() : TankRef.get());
    play(TankExplosion);
    spawnBlast();
    EnemyShellHurtParentTank(other);
  } else {
    EnemyShellHurtParentTank(other);
    if (layer == kEnemyShellSoldierLayer) {
      play(TankExplosion);
      if (other.gameObject()->CompareTag("Player") && FPSPlayer::Instance) {
        // On the soldier layer only the object tagged Player takes damage: 30 from a solid hit, 40
        // through a trigger.
        FPSPlayer::Instance->ApplyDamage(contact ? 30.0f : 40.0f, nullptr, false);
        EnemyShellPointArrow(gameObject());
      }
    } else {
      if (FPSPlayer::Instance) {
        // A burst on any other layer costs the soldier 30, whatever the distance.
        FPSPlayer::Instance->ApplyDamage(30, nullptr, false);
        EnemyShellPointArrow(gameObject());
      }
      play(ShellExplosion);
    }
    spawnBlast();
  }
  // It bursts once.
  engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>())->SetEnabled(false);
}

KESTREL_COMPONENT(EnemyShellScript, Behaviour) {
  t.Field("ExplosionParticle", &EnemyShellScript::ExplosionParticle);
  t.Field("ShellExplosion", &EnemyShellScript::ShellExplosion);
  t.Field("TankExplosion", &EnemyShellScript::TankExplosion);
  t.Field("TankRef", &EnemyShellScript::TankRef);
}

}  // namespace game
