#pragma once
// A shell of enemy tanks that hits the player's tank and, when the hit is the fatal one, turns it
// into its wreck and points the tank camera at the wreck.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyShellScript1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExplosionParticle;
  engine::Ref<engine::AudioClip> ShellExplosion;
  engine::Ref<engine::AudioClip> TankExplosion;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Struck(engine::GameObject& struck);
};

}  // namespace game
