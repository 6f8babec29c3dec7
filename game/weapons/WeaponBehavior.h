#pragma once
// One weapon. Only the fields the player's damage entry, per-frame actions, the camera rig, the
// weapon rendering and the teleport read or reset for now; firing, reloading and its ticks come
// later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Light;
}  // namespace engine

namespace game {

class WeaponBehavior : public engine::Behaviour {
 public:
  static engine::Ref<WeaponBehavior> Instance;
  engine::Ref<engine::Animator> AnimatorComponent;  // this weapon object's animator
  bool haveWeapon = false;
  bool cycleSelect = true;
  int bulletsPerClip = 30;
  int bulletsToReload = 50;
  float fireRate = 0.097f;
  float releaseTimer = 0.5f;
  float fireHoldTimer = 0;
  float fireHoldMult = 0;
  bool pullAnimState = false;
  bool releaseAnimState = false;
  bool fireOnReleaseState = false;
  bool doReleaseFire = false;
  bool unarmed = false;
  float shootStartTime = -16.0f;
  bool showAimingCrosshair = true;
  bool showZoomedCrosshair = false;
  float meleeSwingDelay = 0;  // non-zero marks a melee weapon
  bool meleeActive = false;
  bool canZoom = true;
  bool zoomIsBlock = false;
  bool canJumpZoom = false;  // may jump while aiming
  bool hitCancelsBlock = true;
  float blockDefenseAmt = 0.5f;
  float blockCoverage = 0.45f;
  bool onlyBlockMelee = false;
  bool fpZoomForTp = false;
  engine::Vector3 gunAnglesTarget{0, 0, 0};
  bool shooting = false;
  float readyTimeAmt = 0;
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = 0;
  bool lastReload = false;
  engine::Vector3 origin{0, 0, 0};
  engine::Vector3 weaponLookDirection{0, 0, 0};  // from the camera along the weapon's aim
  bool shadeWeapon = false;
  engine::Ref<engine::AudioClip> blockSound;
  engine::Ref<engine::Light> point;
  float pointRange2Cam = 8;
  float pointRange1Cam = 0.2f;

  virtual void Init();
  virtual void Tick();
  virtual void LateTick();
  // Starts a reload when one is allowed; true when it started.
  bool CheckForReload();
  // Ends a bow or grenade pull without firing.
  void CancelWeaponPull(bool neutralAnim);
};

}  // namespace game
