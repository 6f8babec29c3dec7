#pragma once
// The player's camera rig on the player camera object: follows the body with a smoothed lag,
// adds the walk bob and the animated camera offsets, rolls the view with strafing, leaning and
// looking, dips the view on landing and lowers the weapon with it. It also carries the
// third-person orbit camera. The player dispatcher calls Init once and Tick every frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class FPSRigidBodyWalker;
class Ironsights;
class SmoothMouseLook;
class FPSPlayer;
class InputControl;
class GunSway;
class CamAndWeapAnims;
class PlayerWeapons;
class WeaponBehavior;
class PlayerCharacter;

class CameraControl : public engine::Behaviour {
 public:
  static engine::Ref<CameraControl> Instance;

  engine::Ref<engine::GameObject> gun;  // the weapon in hand, written by the weapon switch
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<GunSway> GunSwayComponent;
  engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
  engine::Ref<engine::Animator> AnimatorComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
  engine::Ref<engine::GameObject> PlayerCharacterObj;
  engine::Ref<PlayerCharacter> PlayerCharacterComponent;
  bool constantLooking = false;
  engine::Vector3 CameraAnglesAnim{0, 0, 0};
  engine::Quaternion tempCamAngles{1, 0, 0, 0};
  float deltaAmt = 0;
  float returnSpeedAmt = 4;
  bool landState = false;
  float landStartTime = 0;
  float landTime = 0.35f;
  float landAmt = 1;
  float landValue = 0;
  float gunDown = 0;
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;
  bool thirdPersonActive = false;
  engine::Vector3 dampVel{0, 0, 0};
  float camSmoothSpeed = 0.075f;
  float lerpSpeedAmt = 0;
  engine::Ref<engine::Transform> playerObjTransform;
  engine::Ref<engine::Transform> mainCameraTransform;
  float movingTime = 0;
  engine::Vector3 targetPos{1, 1, 1};
  engine::Vector3 targetPos2{0, 0, 0};
  engine::Vector3 camPos{0, 0, 0};
  engine::Vector3 tempLerpPos{1, 1, 1};
  float rollAmt = 0;
  float lookRollAmt = 0;
  engine::Vector2 offset{0, 0};
  engine::Vector2 offsetAmt{0, 0};
  float minZoom = 1.45f;
  float maxZoom = 10;
  float vertical = 0;
  float horizontal = 0;
  float verticalMin = -25;
  float verticalMax = 85;
  bool angleState = false;
  bool tpState = false;
  float tpPressTime = 0;
  bool tpPressState = true;
  bool rotating = false;
  bool idleRotating = false;
  bool rotated = false;
  float zoomDistance = 0;
  float previousZoomDist = 0;
  bool zoomState = false;
  float sphereSizeTpCol = 0.3f;
  float rayTestPadding = -0.5f;
  float smoothedDistance = 0;
  float targetDistance = 0;
  float currentDistance = 0;
  engine::Vector3 direction{0, 0, 0};
  engine::Quaternion camRotation{1, 0, 0, 0};
  bool tpSwitching = false;
  bool tpScopeState = false;
  float fpZoomHeadHeight = 1.27f;
  float tpModeSwitchZoomDist = 0.65f;
  float distanceVelocity = 0;
  float dampVelocity = 0;
  float dampOrg = 0;
  float stancePos = 0;
  float stancePosAmt = 0;
  bool viewUnderwater = false;
  int clipMask = 0;  // layers that block the third-person camera

  virtual void Init();
  virtual void Tick();

  // The remainder of angle by 360 (its sign kept), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  // How far the third-person camera must come in so that nothing stands between it and the
  // orbit centre: 0 when the view is clear, otherwise a negative pull-in.
  float AdjustLineOfSight(engine::Vector3 target, engine::Vector3 direction);

 private:
  void ThirdPersonStep(float now, float dt, float smoothDt);
  void FirstPersonStep(float now, float dt);
  void LandingDip(float now, float dt);
  bool Zoomed() const;
};

}  // namespace game
