#pragma once
// What the rocket and the launcher slug share: a physics body that blows up on its first
// contact. The blast damages what is within `radius` over `blastMask` by layer, falling off with
// distance and shielded by anything of `obstructionMask` in between, pushes every unshielded
// rigid body, leaves the explosion effect and removes the projectile. The twins differ only in
// the options below.
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class CharacterStats;
class SoundEffectsHelper;

struct BlastOptions {
  void (SoundEffectsHelper::*blastSound)();
  bool playerTakesFalloff;  // else the player takes 1 and sees the pain fade
  bool spareDogVictims;     // a soldier the dog is attacking takes nothing
  bool alertAgain;          // the struck soldier's allies are called a second time
  bool blastDeath;          // the soldier killed falls by the blast animation
  bool tankIsTank1;         // the tank's wreck handler: DestroyTank1, else DestroyTank
};

class ProjectileBlast : public engine::Behaviour {
 public:
  float speed = 100;  // forward thrust each frame (the rocket's)
  engine::Ref<engine::GameObject> explosion;
  float waitTime = 5;  // an unexploded projectile goes after this
  engine::Ref<engine::Collider> hitCollider;
  engine::Ref<engine::Rigidbody> hitRigidbody;
  float hitPoints = 100;
  float initialHitPoints = 100;
  float explosionDamage = 200;  // at the centre
  float damageDelay = 0.2f;
  float explosionDamageAmt = 0;  // the falloff damage of the collider being processed
  float blastForce = 15;         // per unit of a body's mass
  float radius = 7;
  engine::LayerMask blastMask;
  engine::LayerMask obstructionMask;

  void OnCollisionEnter(const engine::Collision& collision) override;
  // The dog forgets the soldier (see KillContract.h).
  void RemoveFromDogSigth(engine::GameObject* obj);

 protected:
  explicit ProjectileBlast(const BlastOptions& options) : options_(options) {}

 private:
  void Blast();
  void BlastPass();
  void LayerEffect(engine::GameObject& target);
  void AntiAircraftGun(engine::GameObject& gun);
  void Soldier(engine::GameObject& soldier);
  void Tank(engine::GameObject& part);
  void Gunner(engine::GameObject& gunner);

  BlastOptions options_;
  bool exploded_ = false;  // two contacts in one step still make one blast
};

// The mounted-gun counter: one kill less on its levels.
void CountMountedGunKill();

}  // namespace game
