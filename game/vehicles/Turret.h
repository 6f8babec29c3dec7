#pragma once
// An enemy emplacement: a machine gun, an anti-aircraft gun (tag "Flak88") or a "b-11". It tracks
// player characters inside its trigger volume, turns toward its target, fires bursts while it sees
// it and resolves each shot a moment later with a ray that hurts the player.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Collider;
}

namespace game {

class CharacterStats;

class Turret : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // what it turns to and fires at; written from outside too
  float range = 15;
  engine::Ref<engine::GameObject> FireParticle;  // its children carry the muzzle particles
  engine::Ref<engine::Transform> partToRotate;
  float turnSpeed = 10;
  engine::Ref<engine::Transform> firePoint;
  engine::Vector3 lastKnownPosition{0, 0, 0};
  engine::LayerMask layer;  // the sight ray's layers
  bool startShooting = false;
  float attackRate = 1.5f;
  float shootRate = 0.3f;
  float SecondshootrateForArtilar = 1;
  float shootR = 0;
  float attackR = 0;
  int timesToShoot = 0;
  int timesShot = 0;
  float baseOffset = 0.3f;
  std::vector<engine::Ref<CharacterStats>> trackingTargets;
  float viewAngleLimit = 90;
  engine::Ref<engine::GameObject> ExplosionParticle;
  bool AlertForSniper = false;
  bool EnableBulletTrail = false;
  engine::Ref<engine::GameObject> BulletTrail_StartPos;
  engine::Ref<engine::GameObject> PlayerSpeak;
  bool OnlyOnce_PlayerSpeak = true;
  int countrForLevel9 = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void UpdateTarget();
  void AttackBehaviour();
  void ShootingBehaviour();
  void LockOnTarget();
  bool sightRaycasts();
  void BulletHit();
  void SpawnBulletTrail(engine::Vector3 hitPoint, engine::Vector3 shootPoint);
  void AlertEveryoneInsideRange(float range);
  void BlastSound();

 private:
  enum class Kind { MachineGun, Flak88, B11 };
  Kind kind() const;
  // The hurt a "b-11" or a "Flak88" does on a miss (another character or scenery).
  void HurtOnMiss(Kind k, bool scenery);
  void PushAndHurtPlayer();  // the "b-11" hit: 5 damage and a shove upward
  void HurtSniperRig(int damage);
};

}  // namespace game
