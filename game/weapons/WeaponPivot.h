#pragma once
// The weapon pivot under the sway container: dead-zone (free) aiming, where the weapon turns
// inside limits before the view turns, and the sway-leading mode, where the weapon swings ahead
// of the view; otherwise the pivot returns the weapon to the centre. Its animator plays the view
// model's jump and landing dips. The player dispatcher calls Init once and Tick every frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;

class WeaponPivot : public engine::Behaviour {
 public:
  // ---- references ----
  engine::Ref<GunSway> GunSwayComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, every frame
  engine::Ref<SmoothMouseLook> SmoothMouseLookComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> pivot;           // the point the weapon turns about
  engine::Ref<engine::Transform> childTransform;  // the tilting child
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Animator> PivotAnimatorComponent;

  // ---- settings ----
  bool noDeadzoneAiming = false;
  bool deadzoneLooking = false;
  bool deadzoneZooming = false;
  bool swayLeadingMode = false;
  bool swayLeadingFollowCrosshair = true;
  float verticalSpeed = 1;
  float horizontalSpeed = 1;
  float swayAmount = 1;
  float neutralSpeed = 0.2f;
  float maxFreeAimFOV = 15;
  float animSpeed = 1;

  // ---- state ----
  bool wasDeadzoneZooming = false;
  bool init = false;  // the dead-zone set-up is applied
  bool dzSprintState = false;
  bool dzProneState = false;
  bool dzClimbState = false;
  bool dzAimState = false;
  bool dzZoomState = false;
  float cameraParentYaw = 0;
  float velocity3 = 0;
  float y = 0;
  float yTarg = 0;
  float sumY = 0;
  float x = 0;
  float xTarg = 0;
  float sumX = 0;
  float swayAmt = 0;
  float leadRoll = 0;
  float leadPitch = 0;
  engine::Vector3 rotateAmtNeutral{0, 0, 0};
  engine::Vector3 mouseOffsetTarg{0, 0, 0};
  engine::Vector3 animOffsetTarg{0, 0, 0};  // animated offset the weapon angles and roll follow
  engine::Vector3 velocity2{0, 0, 0};
  engine::Vector2 inputSmoothDampVel{0, 0};

  virtual void Init();
  virtual void Tick();
  void HorizontalLook();
  void VerticalLook();
  // The view model's jump and landing dips, called by the walker.
  void PlayJumpAnim();
  void PlayLandAnim();
  void ToggleDeadzoneZooming();
  void ToggleSwayLeadingMode();

  // The remainder of angle by 360 (its sign kept), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

 private:
  void DeadzoneState(float now);
  void CentreOrLead(bool zoomed, bool sprinting, float smoothDt);
  void Limits();
  void HideCrosshair();
};

}  // namespace game
