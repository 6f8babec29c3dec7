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

constexpr int kIgnoreRaycastLayer = 2;
constexpr int kUnhitLayer = 20;
constexpr int kFirstPersonPlayerLayer = 11;
constexpr int kPlayerTankLayer = 16;

void HurtParentTank(engine::Collider& other) {
  engine::Transform* parent = other.transform()->parent();
  if (!parent) return;
  if (PlayerHealth1* health = parent->gameObject()->GetComponent<PlayerHealth1>()) health->ReduceHealth();
}

void PointPainArrow(engine::GameObject* at) {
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
  if (layer == kIgnoreRaycastLayer || layer == kUnhitLayer) return;
  engine::AudioSource* audio = GetComponent<engine::AudioSource>();
  auto play = [audio](const engine::Ref<engine::AudioClip>& clip) {
    audio->clip = clip;
    audio->Play();
  };
  auto spawnBlast = [this] {
    engine::Instantiate(&*ExplosionParticle, transform()->position(), transform()->rotation());
  };
  if (TankController::instance) {
    // A tank level: only the player's tank stops the shell.
    if (layer != kPlayerTankLayer) return;
    PointPainArrow(contact ? gameObject() : TankRef.get());
    play(TankExplosion);
    spawnBlast();
    HurtParentTank(other);
  } else {
    HurtParentTank(other);
    if (layer == kFirstPersonPlayerLayer) {
      play(TankExplosion);
      if (other.gameObject()->CompareTag("Player") && FPSPlayer::Instance) {
        FPSPlayer::Instance->ApplyDamage(contact ? 30.0f : 40.0f, nullptr, false);
        PointPainArrow(gameObject());
      }
    } else {
      if (FPSPlayer::Instance) {
        FPSPlayer::Instance->ApplyDamage(30, nullptr, false);
        PointPainArrow(gameObject());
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
