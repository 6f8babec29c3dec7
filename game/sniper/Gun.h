#pragma once
// The scoped rifle of the sniper rig. A present instance means a sniper level is running.
// Fires by ray: an ordinary shot resolves its hit at once; a shot at a qualifying target becomes
// a slow-motion bullet that the bullet-time controller follows.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class Collider;
class Slider;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class BulletTimeController;
class FPSController;

class Gun : public engine::Behaviour {
 public:
  static engine::Ref<Gun> Instance;

  // Shot and slow-motion hand-off
  engine::Ref<engine::Transform> bulletSpawnTransform;
  engine::Ref<engine::GameObject> bulletBlueprint;
  float shootingForce = 0;
  engine::Ref<BulletTimeController> bulletTimeController;
  engine::Ref<engine::GameObject> GunInterior;
  engine::RaycastHit hit;
  bool FireProjectile = false;
  bool ActionSlowMotion = false;
  engine::Ref<engine::GameObject> Model_ActionCam;
  engine::Ref<engine::Text> texOBJ;

  // Rate, kick and cartridges
  bool Active = true;
  float FireRate = 0.2f;
  float KickPower = 10;
  int BulletNum = 1;
  bool SemiAuto = false;
  int AmmoIn = 1;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoPack = 90;
  bool InfinityAmmo = true;
  int gunState = 0;  // 0 ready, 1 cooling down, 2 bolt, 3 reload requested, 4 reloading
  float timefire = 0;
  float cooldowntime = 0;
  bool boltout = false;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;

  // Effects and sounds
  engine::Ref<engine::GameObject> Shell;
  engine::Ref<engine::Transform> ShellSpawn;
  engine::Ref<engine::GameObject> MuzzleFX;
  engine::Ref<engine::Transform> MuzzlePoint;
  engine::Ref<engine::AudioSource> audiosource;
  engine::Ref<engine::AudioClip> SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
  engine::Ref<engine::GameObject> BulletTrailObject;
  engine::Ref<engine::GameObject> ZoomBulletTrailObject;
  engine::Ref<engine::GameObject> SpawnPosition_ZoomBulletTrailObject;
  bool BulletTrailEnable = false;
  engine::Ref<engine::GameObject> StartPointTracer;
  engine::Vector3 EndPoint{0, 0, 0};

  // Aim, zoom and look
  engine::Ref<engine::Camera> NormalCamera;
  float fovTemp = 60;
  std::vector<float> ZoomFOVLists;
  int IndexZoom = 0;
  bool Zooming = false;
  engine::Ref<engine::GameObject> ZOOMSlider;
  std::vector<engine::Ref<engine::GameObject>> DisableObjsInZooming;
  float MouseSensitive = 1;
  float MouseSensitiveZoom = 1;
  bool HideGunWhileZooming = true;
  engine::Vector2 Offset{0, 0};
  engine::Ref<engine::Texture> CrosshairImg, CrosshairZoom;
  engine::Ref<FPSController> FPSmotor;
  engine::Vector3 positionTemp{0, 0, 0};
  engine::Quaternion rotationTemp{1, 0, 0, 0};
  engine::Ref<engine::Animation> AnimationObject;
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;  // the tutorial's aim check
  void OnGUI() override;       // the crosshair and the scope overlay

  virtual void UpdateFixedGun();
  virtual void UpdateGun();
  virtual void ZoomDelta(int plus);
  virtual void Reload();
  virtual void Zoom();
  virtual void ZoomToggle();
  virtual void OffsetAdjust(float x, float y);
  virtual void ShootAnimation();
  virtual void Shoot();

  void SlowMooStart();
  void GunInterior_After_SlowMooStart();
  void ActiveSlowMotion();
  bool CanEnableActionCamOrNot();
  void DeactiveBulletTrailObj();
  void DeactiveZoomBulletTrailObj();
  void NullParent_TrailObj();
  void SpawnBulletTrail(engine::Vector3 hitPoint, engine::Vector3 shootPoint);
  void BulletTrailSpawning();
  void AgainMoveBulletToStartingPoint() {}
  void AgainMoveBulletToStartingPoint(engine::GameObject*) {}

  void SetActive(bool active);
  void ZoomingFunc(engine::Slider* slider);
  void DisableZoomForActionCam();
  void DisableObj();
  void EnableObj();

 protected:
  // Whether the hit collider is a slow-motion target by kind; `ownCollider` tells a soldier's
  // own collider from a body part.
  bool Qualifies(engine::Collider* col, bool& soldierOwn, bool& bodyPart) const;
  bool WantsGunInterior(engine::Collider* col) const;
  void OrdinaryShot();
  void ProjectileStart();
  void FreezePlayer();
  void EjectShell();
  void TutorialShotHook(bool soldierOwn);
  void RefillMagazine();
  void UpdateLook(bool driveSlider);
  void PlayUnlessSlowMotion(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace game
