#pragma once
// A land mine: a body (mesh, box collider, audio source) with a child that carries the trigger
// sphere and its own MineExplosion (isRadiusCollider). Stepping into the sphere beeps, explodes
// after damageDelay and blasts at once; any damage to the body explodes it at once and blasts
// after damageDelay. The blast gives everything it reaches within 1.5 x radius the full damage;
// once its sound has ended the mine is gone.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class WeaponEffects;

class MineExplosion : public engine::Behaviour {
 public:
  engine::Ref<WeaponEffects> WeaponEffectsComponent;  // fetched on the first frame
  float explosionDamage = 200;  // to everything reached, no falloff
  float damageDelay = 0.2f;
  float blastForce = 15;
  engine::Ref<engine::AudioClip> explosionFX;
  engine::Ref<engine::AudioClip> beepFx;
  float radius = 0;  // on the body, the trigger sphere's radius from the first frame on
  bool isRadiusCollider = false;
  engine::LayerMask blastMask;
  engine::LayerMask initPosMask;
  engine::Ref<engine::Transform> myTransform;
  bool audioPlayed = false;
  bool triggered = false;
  bool detonated = false;
  bool inPosition = false;  // not used
  engine::RaycastHit hit, hitInit;
  engine::Vector3 explodePos{0, 0, 0};  // not used
  float randomSpawnChance = 1.0f;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  // The amount is ignored.
  void ApplyDamage(float damage);
  void AlignToGround();
  engine::Sequence Detonate();
  engine::Sequence DetectDestroyed();

 private:
  void BlastPass();
};

}  // namespace game
