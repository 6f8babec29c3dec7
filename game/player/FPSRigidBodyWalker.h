#pragma once
// The player's body: a capsule on a rigid body with frozen rotation, moved by physics forces.
// Every physics step it shapes the input into smoothed movement, blocks walking into walls,
// climbs small steps, blends walk and run speeds, keeps run mode and stamina, applies the
// movement as a velocity change with extra gravity, and tracks the ground, steep slopes, falls
// and landings. Every frame it turns the body to the camera's yaw, jumps and lands, and swaps the
// capsule's friction between moving and standing. The posture machine, leaning, water, climbing,
// surface sounds and the contact handlers that carry the body on platforms live in the
// FPSRigidBodyWalker*.cpp files next to this one.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class SmoothMouseLook;
class FPSPlayer;
class InputControl;
class Footsteps;
class WeaponBehavior;
class CameraControl;

class FPSRigidBodyWalker : public engine::Behaviour {
 public:
  enum sprintType { hold = 0, toggle = 1, both = 2 };

  // ---- references ----
  engine::Ref<SmoothMouseLook> SmoothMouseLookComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<Footsteps> FootstepsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the player's current weapon, every step
  engine::Ref<engine::GameObject> mainObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Transform> mainCamTransform;
  engine::Ref<engine::Animator> CameraAnimatorComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<engine::Rigidbody> RigidbodyComponent;
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::SphereCollider> sphereCol;
  engine::Ref<engine::GameObject> PlayerCharacterObj;          // optional third-person body
  engine::Ref<engine::Behaviour> PlayerCharacterComponent;
  engine::Ref<engine::PhysicMaterial> playerPhysicMaterial;  // the capsule's own friction material

  // ---- input shaping ----
  float inputX = 0;
  float inputY = 0;
  float inputXSmoothed = 0;
  float inputYSmoothed = 0;
  float InputXLerpSpeed = 0;
  float InputYLerpSpeed = 0;
  float InputLerpSpeed = 12;
  engine::Vector3 checkDirection{0, 0, 0};

  // ---- speeds ----
  float walkSpeed = 4;
  float sprintSpeed = 9;
  float swimSpeed = 4;
  float jumpSpeed = 4;  // rescaled for the capsule height at Init
  float climbSpeed = 4;
  float moveSpeedMult = 1;
  float limitStrafeSpeed = 0;
  float diagonalStrafeAmt = 0.7071f;
  float backwardSpeedPercentage = 0.6f;
  float crouchSpeedPercentage = 0.55f;
  float crouchSpeedAmt = 1;
  float proneSpeedPercentage = 0.45f;
  float proneSpeedAmt = 1;
  float strafeSpeedPercentage = 0.8f;
  float speedAmtY = 1;
  float speedAmtX = 1;
  bool zoomSpeed = false;  // set by the sights while aiming
  float zoomSpeedPercentage = 0.6f;
  float zoomSpeedAmt = 1;
  float speed = 0;
  int maxVelocityChange = 5;
  float verticalSpeedLimit = 9;
  engine::Vector3 moveDirection{0, 0, 0};
  engine::Vector3 velocityChange{0, 0, 0};
  engine::Vector3 velocity{0, 0, 0};

  // ---- run mode and stamina ----
  bool allowSprinting = true;
  sprintType sprintMode = both;
  float sprintDelay = 0.4f;
  bool limitedSprint = true;
  bool sprintRegenWait = true;
  float sprintRegenTime = 3;
  bool breathFxState = false;
  float staminaForSprint = 5;  // seconds of running
  float staminaForSprintAmt = 0;
  bool catchBreathSound = true;
  bool staminaDepleted = false;
  bool forwardSprintOnly = true;
  bool sprintReload = false;
  bool jumpCancelsSprint = false;
  bool canRun = true;  // running in this step
  bool sprintActive = false;  // the run flag
  bool sprintBtnState = false;
  float sprintStartTime = 0;
  float sprintStart = -2;
  float sprintEnd = 0;
  bool sprintEndState = false;
  bool sprintStartState = false;
  bool cancelSprint = false;
  float sprintStopTime = 0;
  bool sprintStopState = true;
  bool RunAfterFire = false;

  // ---- jumping and falling ----
  bool allowJumping = true;
  bool jumping = false;
  float jumpTimer = 0;
  bool jumpfxstate = true;
  bool jumpBtn = true;
  float landStartTime = 0;
  float antiBunnyHopFactor = 0.35f;
  float airTime = 0;
  bool airTimeState = false;
  float fallDamageThreshold = 5.5f;
  float fallDamageMultiplier = 2;
  float fallStartLevel = 0;
  float fallingDistance = 0;
  bool falling = false;
  engine::Ref<engine::AudioClip> landfx;
  bool landState = false;

  // ---- ground and slopes ----
  bool grounded = false;
  bool rayTooSteep = false;
  bool capsuleTooSteep = false;
  int slopeLimit = 40;  // degrees
  float maxStepHeight = 0.8f;
  float stepHeight = 0.17f;
  float stepDelay = 0.1f;
  float lastStepTime = -64;
  float stepDist = 0;
  float cameraSmoothSpeedAmt = 0;
  bool lowerMoveFriction = true;
  bool frictionState = false;  // the standing friction is on
  bool moving = false;
  engine::LayerMask clipMask;  // every movement cast
  engine::RaycastHit rayHit;
  engine::RaycastHit capHit;
  engine::RaycastHit hit2;
  engine::RaycastHit stepHit;
  engine::RaycastHit stepHit2;
  engine::Vector3 p1{0, 0, 0};
  engine::Vector3 p2{0, 0, 0};
  engine::Vector3 sweepBase{0, 0, 0};
  engine::Vector3 sweepHeight{0, 0, 0};
  engine::Vector3 upVec{0, 1, 0};
  engine::Vector3 myUpVec{0, 1, 0};
  float lowpos = 0;  // lowest contact height since the last contact ended

  // ---- capsule geometry ----
  float standingCapsuleheight = 2;
  float crouchingCapsuleHeight = 1.25f;
  float capsuleCastHeight = 0.75f;
  float capsuleCastDist = 0.4f;
  float rayCastHeight = 2.6f;
  float playerHeightMod = 0;
  float capsuleCheckRadius = 0.5f;
  float eyeHeight = -0.4f;
  float standingCamHeight = 0.89f;
  float crouchingCamHeight = 0.45f;
  float proneCamHeight = -0.2f;
  float midPos = 0.9f;  // camera height the camera rig follows
  float camDampSpeed = 0;

  // ---- weapon lowering ----
  bool lowerGunForClimb = true;
  bool lowerGunForSwim = true;
  bool lowerGunForHold = true;
  bool holdingObject = false;  // set by the physics grab
  float dropTime = 0;
  bool hideWeapon = false;
  bool hideState = false;
  bool jumpingAnims = true;

  // ---- posture ----
  bool allowCrouch = true;
  bool allowProne = true;
  bool allowLeaning = true;
  bool crouched = false;
  bool crouchRisen = false;
  bool crouchState = false;
  float lastCrouchTime = 0;
  float crouchDelay = 0.57f;
  bool prone = false;
  bool proneRisen = false;
  bool proneState = false;
  bool proneMove = false;
  float lastProneTime = 0;
  float proneDelay = 0.8f;

  // ---- leaning ----
  float leanDistance = 0.75f;
  float standLeanAmt = 1;
  float crouchLeanAmt = 1;
  float leanFactorAmt = 1;
  engine::Ref<engine::GameObject> leanObj;
  engine::Ref<engine::CapsuleCollider> leanCol;
  float leanAmt = 0;
  float leanPos = 0;
  float leanVel = 0;
  engine::Vector3 leanCheckPos{0, 0, 0};
  engine::Vector3 leanCheckPos2{0, 0, 0};
  bool leanState = false;

  // ---- water and climbing ----
  bool inWater = false;
  bool holdingBreath = false;
  bool belowWater = false;
  bool swimming = false;
  bool canWaterJump = true;
  float swimmingVerticalSpeed = 0;
  float swimStartTime = 0;
  float diveStartTime = 0;
  bool drowning = false;
  float drownStartTime = 0;
  float holdBreathDuration = 15;
  float drownDamage = 7;
  bool climbing = false;
  bool noClimbingSfx = false;
  float verticalSpeedAmt = 4;

  // ---- moving platforms ----
  bool playerParented = false;
  bool parentState = false;

  void OnEnable() override;
  virtual void Init();
  virtual void Tick();
  virtual void FixedTick();

  void CalculateFallingDamage(float fallDistance);
  void RunAfterFireFunc();

  // Moving platforms and elevators carry the body; steep walls stop the movement force.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  // posture and leaning (FPSRigidBodyWalkerPosture.cpp)
  void Posture(float now);
  void CapsuleAndCameraHeight(float dt);
  void Lean(float dt);
  bool StandingRoomFromBody() const;
  bool StandingRoomFromGround() const;
  bool CrouchRoom() const;
  bool RoomBetween(const engine::Vector3& start, float capsuleHeight) const;
  bool DeadForGood() const;
  // water and climbing (FPSRigidBodyWalkerWater.cpp)
  void ClimbSwimVerticalSpeed();
  void SwimmingForces(float now, float dt);
  void Drowning(float now);
  bool BottomBelow();
  // surfaces and contacts (FPSRigidBodyWalkerContacts.cpp)
  void SurfaceSound(const std::string& groundTag);
  void SurfaceMaterial(const engine::RaycastHit& ground);
  void SetParents(engine::Transform* parent);
  bool LowContact(const engine::ContactPoint& contact) const;

  void ShapeInput(float now, float dt);
  void LowerWeapon();
  void StepUp(float now);
  void Land(float now);
  void RunMode(float now, float dt);
  void BlendSpeeds(float dt);
  void TestGround(float now);
  void TestSlope();
  void ApplyMovement(float now);
  float ClimbingVerticalChange();
  void SetFriction(engine::PhysicMaterialCombine combine, float friction);
  void PlayAtCamera(const engine::Ref<engine::AudioClip>& clip) const;
  void CameraAnim(const char* trigger) const;
  engine::Vector3 CapsuleBottom() const;
};

}  // namespace game
