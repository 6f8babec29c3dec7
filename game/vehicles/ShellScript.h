#pragma once
// The player tank's shell. It finds what it hits by a short forward ray each physics step, by
// trigger entry and by contact; damages enemy tanks through their health bar, breaks objective
// models, alerts enemy tank turrets, counts kills and plays the explosion.
#include "engine/audio/AudioClip.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyHealth;

class ShellScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExplosionParticle;
  engine::Ref<engine::AudioClip> ShellExplosion;
  engine::Ref<engine::AudioClip> TankExplosion;
  engine::RaycastHit hit;         // the last ray hit
  bool RaycastDetection = true;   // the ray may still deal damage
  engine::LayerMask layerMask{-1};

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void RayDamage(engine::GameObject& struck);
  void KillTank(engine::GameObject& tank, bool wreck);
  void Play(const engine::Ref<engine::AudioClip>& clip);
  void Explode();
};

}  // namespace game
