#pragma once
// The visible bullet of a slow-motion shot. It flies straight at the hit point, spinning its
// model, and resolves the shot itself: the soldier hit dies (with the counters, the kill feed and
// the dog's list) or the prop hit breaks, then the hit camera or the end of the sequence follows.
// The dispatcher ticks it; the dispatcher calls are virtual so tests can watch their order.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class CharacterStats;
class EnemyController;

// A slow-motion projectile's kill, reported as the bullet and the tank shell both do: the kill
// feed's line and its multi-kill window, and the soldier off the dog's list (sniper levels have
// neither).
void ReportSlowMotionKill(engine::GameObject* obj);
// The unit direction of a slow-motion projectile's flight to its point (zero when it is there).
engine::Vector3 SlowMotionFlightDirection(engine::Vector3 from, engine::Vector3 to);
// The shot reaction a slow-motion projectile gives an enemy: along the projectile's forward, on
// the target's rigid body.
void SlowMotionShotReaction(const engine::Transform& projectile, engine::Transform* target, EnemyController* enemy);

class BulletSlowMoo : public engine::Behaviour {
 public:
  static engine::Ref<BulletSlowMoo> Instance;  // the last bullet given a model

  engine::Ref<engine::Transform> visualTransform;  // the shown model; it spins
  engine::Ref<engine::GameObject> Blood;           // template of the blood effect
  engine::Ref<engine::Transform> hitTransform;     // the target
  bool isEnemyShot = false;
  float shootingForce = 0;  // units per second of scaled time
  engine::Vector3 direction{0, 0, 0};
  engine::Vector3 hitPoint{0, 0, 0};
  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the model's own axes
  engine::Ref<engine::GameObject> PistolBullet;
  engine::Ref<engine::GameObject> TwinPistolBullet;
  engine::Ref<engine::GameObject> RilfeBullet;
  engine::Ref<engine::GameObject> SubMachineGunBullet;
  engine::Ref<engine::GameObject> MachineGunBullet;
  engine::Ref<engine::GameObject> FireMuzzleEffect;
  engine::Vector3 toOther{0, 0, 0};
  engine::Vector3 forward{0, 0, 0};
  bool HitOnce = true;                 // the hit has not been resolved yet
  bool KillAllEnemiesOnlyOnce = true;  // the body part has not yet been replaced by its soldier
  int BulletNum = 0;                   // the weapon class it was given, 0 to 5

  virtual void Tick();
  void ActiveBullet(int BulletNum);
  void Launch(float shootingForce, engine::Transform* hitTransform, engine::Vector3 hitPoint);
  void RemoveFromDogSigth(engine::GameObject* obj);
  void ShootEnemy(engine::Transform* hitTransform, EnemyController* enemy);
  float GetBulletSpeed() const { return shootingForce; }
  engine::Transform* GetHitEnemyTransform() const { return hitTransform.get(); }

 private:
  void Move();
  void Rotate();
  void CheckDistanceToEnemy();
  void SoldierSteps(CharacterStats& stats);
  void DeathSteps(CharacterStats& stats);
  void PropSteps(bool arrival);
  void BloodInstantiate();
};

}  // namespace game
