#pragma once
// The iron sights: place the weapon in hand for the pose of the moment (walking, sprinting,
// crouching, aiming down the sights, idle sway, recoil pull-back, jump offset), smooth the level
// camera's field of view, drive the camera-and-weapon bob animator (its speed and its "Idle",
// "Walking" and "Sprinting" bools) and the bob amounts the camera rig reads, and tilt the weapon
// about its pivot. The player dispatchers call Init once and Tick every frame while the second
// dispatcher runs.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class Camera;
}  // namespace engine

namespace game {

class CamAndWeapAnims;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;

class Ironsights : public engine::Behaviour {
 public:
  enum class zoomType { hold = 0, toggle = 1, both = 2 };

  static engine::Ref<Ironsights> instance;

  // ---- references ----
  engine::Ref<game::SmoothMouseLook> SmoothMouseLook;  // the look
  engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
  engine::Ref<engine::Animator> CamAndWeapAnimator;  // the camera-and-weapon bob animator
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalker;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, set by the switch
  engine::Ref<WeaponPivot> WeaponPivotComponent;
  engine::Ref<engine::Animation> GunAnimationComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> CameraObj;      // the look pivot
  engine::Ref<engine::GameObject> WeapCameraObj;  // optional camera that draws only the weapon
  engine::Ref<engine::GameObject> gunObj;
  engine::Ref<engine::Transform> gun;    // the weapon in hand
  engine::Ref<engine::Transform> pivot;  // what the weapon tilts about
  engine::Ref<engine::GameObject> CameraObj1;  // the level camera
  engine::Ref<engine::AudioSource> aSource;

  // ---- position ----
  float zPosRecNext = 0;
  float zPosRec = 0;
  float recZDamp = 0;
  engine::Vector3 nextPos{0, 0, 0};
  engine::Vector3 newPos{0, 0, 0};
  engine::Vector3 bobPos{0, 0, 0};
  engine::Vector3 dampVel{0, 0, 0};
  engine::Vector3 tempGunPos{0, 0, 0};

  // ---- field of view ----
  float defaultFov = 75;
  float sprintFov = 85;
  float weaponCamFovDiff = 20;
  float nextFov = 75;
  float newFov = 75;
  float FovSmoothSpeed = 0.15f;
  float dampFOV = 0;

  // ---- zoom ----
  bool dzAiming = false;
  zoomType zoomMode = zoomType::both;
  float zoomSensitivity = 0.5f;
  engine::Ref<engine::AudioClip> sightsUpSnd;
  engine::Ref<engine::AudioClip> sightsDownSnd;
  bool zoomSfxState = true;  // the next change of pose plays the sights-up sound
  bool reloading = false;

  // ---- bob settings per posture ----
  engine::Vector2 walkPositionBob{1, 1};
  engine::Vector2 sprintPositionBob{1, 1};
  engine::Vector2 crouchPositionBob{1, 1};
  engine::Vector2 pronePositionBob{1, 1};
  engine::Vector2 zoomPositionBob{1, 1};
  engine::Vector3 walkAngleBob{1, 1, 1};
  engine::Vector3 sprintAngleBob{1, 1, 1};
  engine::Vector3 crouchAngleBob{1, 1, 1};
  engine::Vector3 proneAngleBob{1, 1, 1};
  engine::Vector3 zoomAngleBob{1, 1, 1};
  float walkBobSpeed = 1;
  float sprintBobSpeed = 1;
  float crouchBobSpeed = 1;
  float proneBobSpeed = 1;
  float zoomBobSpeed = 1;
  float zoomBobSpeedCrouch = 1;
  float swimBobSpeedFactor = 0.6f;
  float swimBobSpeedAmt = 0;
  float moveInputAmt = 0;
  float moveInputSpeed = 0;

  // ---- current bob amounts ----
  engine::Vector2 camPositionBobAmt{0, 0};
  engine::Vector3 camAngleBobAmt{0, 0, 0};
  engine::Vector3 weapPositionBobAmt{0, 0, 0};
  engine::Vector3 weapAngleBobAmt{0, 0, 0};

  // ---- roll settings (read by the camera rig) ----
  float sprintStrafeRoll = 2;
  float walkStrafeRoll = 1;
  float lookRoll = 1;
  float btLookRoll = 1;
  float swimLookRoll = 1;
  float rollReturnSpeed = 4;
  float rollReturnSpeedSwim = 2;
  float idleBobAmt = 1;
  float swimBobAmt = 1;

  // ---- offsets ----
  float strafeSideAmt = 0;
  float pivotBobAmt = 0;
  float horizontalGunPosAmt = -0.02f;
  float sprintXPositionAmt = 0;
  float gunup = 0.015f;
  float gunRunUp = 1;
  float yDampSpeed = 0;
  float yDampSpeedAmt = 0;
  float zDampSpeed = 0;
  float bobDampSpeed = 0.1f;
  float bobMove = 0;
  float sideMove = 0;
  float switchMove = 0;  // written by the weapon switch
  float climbMove = 0;
  float jumpmove = 0;
  float jumpAmt = 0;  // written by the camera rig's landing dip
  float idleX = 0;
  float idleY = 0;
  float side = 0;   // written by the sway
  float raise = 0;  // written by the sway
  float pivotAmt = 0;
  float dampVel2 = 0;
  float rotateAmtNeutral = 0;

  virtual void Init();
  virtual void Tick();
  // The bob animator's state bools: exactly the named one is true.
  void PlayIdleAnim();
  void PlayWalkingAnim();
  void PlaySprintingAnim();

 private:
  enum class BobPose { zoom, sprint, crouch, prone, walk };
  void Posture(float now, float dt);
  // Steps 11-12; returns false when the tick ends there (the animator speed is left alone).
  bool ZoomPose(float now, float dt, float smoothDt, float& speedFrom, float& speedTarget);
  bool HipPose(float dt, float smoothDt, float& speedFrom, float& speedTarget);
  bool ZoomPoseHolds(float now) const;
  void MoveBobAmounts(BobPose pose, float smoothDt);
  void Tilt(float smoothDt);
  void PlaySightsSound(const engine::Ref<engine::AudioClip>& clip);
  float AnimatorSpeed() const;
  void SetBobBools(bool idle, bool walking, bool sprinting);
  engine::Vector3 UnzoomedPosition() const;

  engine::Ref<engine::Camera> levelCamera_;
  engine::Ref<engine::Camera> weaponCamera_;
};

}  // namespace game
