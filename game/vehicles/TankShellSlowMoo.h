#pragma once
// The visible shell of a tank slow-motion shot: the tank gun launches it at the hit point on an
// enemy tank and the bullet-time controller follows it on its rails. It flies by its own frame
// calls and, once past the hit point, asks the controller for the hit camera, which destroys the
// tank; the shell itself kills nothing.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class EnemyController;

class TankShellSlowMoo : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> hitTransform;        // the target tank
  engine::Ref<engine::GameObject> ExplosionParticle;  // copied at the target by the hit camera
  engine::Ref<engine::AudioClip> TankExplosion;       // played on the shell's own audio source
  bool isEnemyShot = false;
  float shootingForce = 0;  // units per second of scaled time
  engine::Vector3 direction{0, 0, 0};
  engine::Vector3 hitPoint{0, 0, 0};
  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the model's own axes
  engine::Ref<engine::GameObject> FireMuzzleEffect;
  engine::Vector3 toOther{0, 0, 0};
  engine::Vector3 forward{0, 0, 0};
  bool HitOnce = true;
  bool KillAllEnemiesOnlyOnce = true;

  void Launch(float shootingForce, engine::Transform* hitTransform, engine::Vector3 hitPoint);
  void Update() override;
  void FixedUpdate() override;

  // Twins of the slow-motion bullet's members; nothing calls them for the shell.
  void RemoveFromDogSigth(engine::GameObject* obj);
  void ShootEnemy(engine::Transform* hitTransform, EnemyController* enemy);
  float GetBulletSpeed() const { return shootingForce; }
  engine::Transform* GetHitEnemyTransform() const { return hitTransform.get(); }

 private:
  void Move();
  void Rotate();
  void CheckDistanceToEnemy();
};

}  // namespace game
