#pragma once
// The mounted machine gun's fire: a fixed fire rate while the HUD button is held, a pool of ten
// casings, one ray along the gun camera per shot, and the gun's own hit resolution (soldiers,
// scientists, emplacement gunners, aircraft, objective models) with the alerts every shot raises.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class AudioSource;
class ParticleSystem;
struct RaycastHit;
}  // namespace engine

namespace game {

class TurretFiring : public engine::Behaviour {
 public:
  static engine::Ref<TurretFiring> Instance;
  static constexpr int kCasings = 10;  // the pool the gun uses; the list holds at least these

  std::vector<engine::Ref<engine::ParticleSystem>> muzzle;
  engine::LayerMask layerMask{-1};
  float fireRate = 0;  // seconds between shots
  float timer = 0;     // seconds until the next shot may fire
  engine::Ref<engine::AudioSource> GunSound;
  engine::Ref<engine::GameObject> RecoilAnimationObj;
  engine::Ref<engine::Transform> caseSpawn;
  std::vector<engine::Ref<engine::GameObject>> BulletCasing;
  engine::Ref<engine::GameObject> CameraObj;
  engine::Vector3 Temp{0, 0, 0};  // added to every hit point
  bool OnlyOnceEmptyGunClip = false;
  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::Transform> targetLookPos;
  float cooldownCounter = 1;
  float originalCounter = 0;
  bool coolingdown = false;
  engine::Ref<engine::GameObject> casingBlueprint;
  float shellUp = 0.75f;
  float shellSide = 1;
  float shellForward = 0.1f;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 0.25f;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Fire();
  void RaycastShoot();
  // Virtual so tests can see which shots hit.
  virtual void Shoot(const engine::RaycastHit& hit);
  // The gun's kills stay on the dog's list.
  void RemoveFromDogSigth(engine::GameObject* obj);

 private:
  void EjectCasing();
  void AlertSweep(const engine::Vector3& centre, float radius);
  void SoldierHit(engine::GameObject& obj);
  void ScientistHit(engine::GameObject& obj);
  void HeadHit(engine::GameObject& obj);
  void GunnerHit(engine::GameObject& obj, bool counted);
};

}  // namespace game
