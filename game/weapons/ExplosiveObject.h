#pragma once
// Anything with hit points that blows up: the thrown frag grenade and explosive props. Once its
// hit points run out it detonates (once): the blast sound, then after damageDelay the explosion
// effect and one blast pass over everything within `radius`, which damages what it reaches by
// layer and component (falling off with distance, shielded by whatever stands in the way) and
// pushes rigid bodies; 0.2 s later the object is gone (or, pooled, reset and handed back).
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class WeaponEffects;
class CharacterStats;

class ExplosiveObject : public engine::Behaviour {
 public:
  engine::Ref<WeaponEffects> WeaponEffectsComponent;  // the player's; fetched on the first frame
  float hitPoints = 100;
  float initialHitPoints = 100;  // restored by ResetExplosiveObject
  float explosionDamage = 200;   // at the centre of the blast
  float damageDelay = 0.2f;      // seconds from detonation to the blast
  float explosionDamageAmt = 0;  // the falloff damage of the collider last processed
  float blastForce = 15;         // per unit of a rigid body's mass
  float radius = 7;
  engine::LayerMask blastMask, obstructionMask;  // not used: the blast reaches every layer
  engine::Ref<engine::Transform> myTransform;
  bool detonated = false;
  bool audioPlayed = false;
  int objectPoolIndex = 0;  // 0 for a scene object
  engine::Ref<engine::AudioSource> aSource;
  engine::Ref<engine::Collider> hitCollider;
  engine::Ref<engine::Rigidbody> hitRigidbody;
  engine::Ref<engine::GameObject> explosion;  // effect template copied at the blast point

  void Start() override;
  void ApplyDamage(float damage);
  void ResetExplosiveObject();
  engine::Sequence Detonate();
  engine::Sequence DetectDestroyed();
  // The dog forgets the soldier (see KillContract.h).
  void RemoveFromDogSigth(engine::GameObject* obj);

 private:
  void BlastPass();
  void SoldierPass(engine::Collider& c);
  void ReachPass(engine::Collider& c);
  void BlastSoldier(CharacterStats& stats);
  float FalloffDamage(const engine::Collider& c) const;
};

// The WeaponEffects of the player the main camera's rig follows; null when a link is missing.
WeaponEffects* PlayerWeaponEffects();

}  // namespace game
