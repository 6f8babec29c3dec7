/*
 * Places the weapon in the player's view and drives the field of view, the bob animator, the look
 * sensitivity and the sights sounds. Init collects the references and must run before Tick. Tick
 * first smooths towards the targets left by the previous frame, then lets Posture set the offsets
 * and either ZoomPose or HipPose set new targets, so a changed pose starts to show one frame
 * later. GunSway feeds in side and raise, and WeaponBehaviorComponent, which is read here but not
 * set, supplies the numbers of the weapon in hand.
 */
#include "game/weapons/Ironsights.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Abs;
using engine::Mathf::Clamp;
using engine::Mathf::Infinity;
using engine::Mathf::Max;
using engine::Mathf::MoveTowards;
using engine::Mathf::SmoothDamp;

// Points to the component that ran Init last.
engine::Ref<Ironsights> Ironsights::instance;

// Empties the shared reference, so that no stale component is reached through it after a reset.
KESTREL_STATICS(Ironsights) { Ironsights::instance = nullptr; }

namespace {

// Goes through the three-dimensional version with z at 0, so the step runs along the straight
// line: from (0, 0) towards (3, 4) by 1 gives (0.6, 0.8).
Vector2 MoveTowards2(const Vector2& current, const Vector2& target, float maxDelta) {
  const Vector3 v = engine::MoveTowards(Vector3{current, 0}, Vector3{target, 0}, maxDelta);
  return {v.x, v.y};
}

// Each axis gets the full step of its own: from (0, 0, 0) towards (3, 4, 0) by 1 gives (1, 1, 0),
// longer than a straight-line step.
Vector3 MoveTowardsPerAxis(const Vector3& current, const Vector3& target, float maxDelta) {
  return {MoveTowards(current.x, target.x, maxDelta), MoveTowards(current.y, target.y, maxDelta),
          MoveTowards(current.z, target.z, maxDelta)};
}

}  // namespace

// Resolves objects first and components second, since the components are fetched from those
// objects. The level camera with its CameraControl and the player's components must already exist;
// the weapon camera, the weapon pivot and the animator may be absent, and later code tests for
// them.
void Ironsights::Init() {
  instance = this;
  CameraObj1 = TempGameManager::Instance->CamObj;
  CameraControlComponent = CameraObj1->GetComponent<CameraControl>();
  // The rig names the look pivot, the weapons and the player; without them the level camera's
  // rig gives the same objects.
  if (!CameraObj) {
    engine::Transform* up = CameraObj1->transform()->parent();
    CameraObj = up ? up->gameObject() : nullptr;
  }
  if (!playerObj) playerObj = CameraControlComponent->playerObj;
  if (!weaponObj) weaponObj = CameraControlComponent->weaponObj;

  SmoothMouseLook = CameraObj->GetComponent<game::SmoothMouseLook>();
  PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
  FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  InputComponent = playerObj->GetComponent<InputControl>();
  // Taken from the player component, so that one must have its pivot reference before this runs.
  WeaponPivotComponent = FPSPlayerComponent->WeaponPivotComponent;
  if (!pivot && WeaponPivotComponent) pivot = WeaponPivotComponent->pivot;
  CamAndWeapAnimsComponent = CameraObj->GetComponent<CamAndWeapAnims>();
  CamAndWeapAnimator = CameraObj->GetComponent<engine::Animator>();
  levelCamera_ = CameraObj1->GetComponent<engine::Camera>();
  weaponCamera_ = WeapCameraObj ? WeapCameraObj->GetComponent<engine::Camera>() : nullptr;
  tempGunPos = Vector3{0, 0, 0};

  // Each Init adds a new source to the player, so it is meant to run once. With spatialBlend 0 the
  // sights sounds are heard at the same loudness from anywhere.
  engine::AudioSource* source = playerObj->AddComponent<engine::AudioSource>();
  source->spatialBlend = 0;
  source->playOnAwake = false;
  aSource = source;

  SetBobBools(true, false, false);
}

// Writes all three flags together so that the previous state is cleared; the callers here each
// pass exactly one true. Without an animator nothing happens.
void Ironsights::SetBobBools(bool idle, bool walking, bool sprinting) {
  engine::Animator* bob = CamAndWeapAnimator.get();
  if (!bob) return;
  bob->SetBool("Walking", walking);
  bob->SetBool("Sprinting", sprinting);
  bob->SetBool("Idle", idle);
}

void Ironsights::PlayIdleAnim() { SetBobBools(true, false, false); }
void Ironsights::PlayWalkingAnim() { SetBobBools(false, true, false); }
void Ironsights::PlaySprintingAnim() { SetBobBools(false, false, true); }

// The 0 returned without an animator goes nowhere, because Tick writes a speed only when there is
// one.
float Ironsights::AnimatorSpeed() const { return CamAndWeapAnimator ? CamAndWeapAnimator->speed : 0; }

void Ironsights::PlaySightsSound(const engine::Ref<engine::AudioClip>& clip) {
  if (!aSource || !clip) return;
  aSource->volume = 1;
  // The sound slows with the game: at a timeScale of 0.5 it plays at half pitch.
  aSource->pitch = Time::timeScale;
  aSource->PlayOneShot(clip, 1);
}

// Adds up the hip position from the weapon's own place and the current offsets, so Posture and the
// jump step must have run before it in the frame. Recoil is left out because Tick adds it after
// smoothing. A leanAmt of 30 moves the weapon sideways by 0.5. WeaponBehaviorComponent must be
// set, which Tick checks.
Vector3 Ironsights::UnzoomedPosition() const {
  const FPSRigidBodyWalker& walker = *FPSWalker;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  return {walker.leanAmt / 60 + horizontalGunPosAmt + sideMove + idleX + side + 0.1f * walker.inputX * strafeSideAmt,
          weapon.unzoomYPosition + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove + bobMove,
          weapon.unzoomZPosition};
}

void Ironsights::Tick() {
  const float dt = Time::deltaTime;
  const float smoothDt = Time::smoothDeltaTime;
  // Smoothing over a zero-length step has no meaning, so a paused frame leaves the pose, the
  // cameras and the animator as they are.
  if (Time::timeScale == 0 || dt == 0 || smoothDt == 0) return;
  const float now = Time::time;
  const FPSRigidBodyWalker& walker = *FPSWalker;

  // 1-2. Smooth towards the pose, except while the view is being turned on the spot.
  yDampSpeedAmt = MoveTowards(yDampSpeedAmt, yDampSpeed, dt);
  if (now - SmoothMouseLook->playerMovedTime > 0.1f || walker.moving) {
    // x and y share yDampSpeedAmt, which itself moves by 1 a second towards yDampSpeed: going from
    // 0.18 to 0.09 takes 0.09 s, so a change of pose does not switch the smoothing abruptly. Depth
    // has its own time.
    newPos.x = SmoothDamp(newPos.x, nextPos.x, dampVel.x, yDampSpeedAmt, Infinity, dt);
    newPos.y = SmoothDamp(newPos.y, nextPos.y, dampVel.y, yDampSpeedAmt, Infinity, dt);
    newPos.z = SmoothDamp(newPos.z, nextPos.z, dampVel.z, zDampSpeed, Infinity, dt);
    zPosRec = SmoothDamp(zPosRec, zPosRecNext, recZDamp, 0.25f, Infinity, dt);
  } else {
    // Taking the targets over directly keeps the weapon from trailing behind a turning view. The
    // damping velocities are not reset and carry on when smoothing resumes.
    newPos = nextPos;
    zPosRec = zPosRecNext;
  }

  // 3. Field of view; the weapon camera keeps its offset from the level camera.
  engine::Camera& camera = *levelCamera_;
  newFov = SmoothDamp(camera.fieldOfView, nextFov, dampFOV, FovSmoothSpeed, Infinity, dt);
  // Read before the new value is written, so the weapon camera follows the level camera by one
  // step.
  if (weaponCamera_) weaponCamera_->fieldOfView = camera.fieldOfView - weaponCamFovDiff;
  camera.fieldOfView = newFov;
  // The steps below all read the weapon; without one, only the smoothing and the field of view
  // run.
  if (!WeaponBehaviorComponent) return;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const FPSPlayer& player = *FPSPlayerComponent;

  // 4. Recoil pull-back.
  if (now - weapon.shootStartTime < 0.1f) {
    // The kick is the target for 0.1 s after each shot, so a weapon that fires more often than
    // that holds it. Afterwards the target is the pull-back, or 0 for a weapon without one.
    zPosRecNext = player.zoomed ? weapon.kickBackAmtZoom : weapon.kickBackAmtUnzoom;
  } else {
    zPosRecNext = weapon.pullBackAmt != 0 ? weapon.pullBackAmt * weapon.fireHoldMult : 0;
  }

  // 5. Posture offsets and the bob animator's state.
  Posture(now, dt);

  // 6-8. The weapon's place, its holder's return and the tilt.
  if (gun) {
    const CamAndWeapAnims* anims = CamAndWeapAnimsComponent.get();
    const Vector3 offset = anims ? anims->weapPosAnim : Vector3{0, 0, 0};
    // zPosRec has its own slower smoothing and is therefore added to newPos here, not to nextPos,
    // where it would be smoothed twice.
    tempGunPos = {newPos.x + offset.x * weapPositionBobAmt.x, newPos.y + offset.y * weapPositionBobAmt.y,
                  newPos.z + zPosRec - offset.z * weapPositionBobAmt.z};
    // The level's first moments leave the weapon where the scene placed it.
    if (!weapon.unarmed && Time::timeSinceLevelLoad > 0.3f) gun->SetLocalPosition(tempGunPos);
    // Tilt turns the holder about a point away from its origin, which also shifts it. This slow
    // return of 0.005 units a second draws it back, so the shifts do not pile up.
    if (engine::Transform* holder = gun->parent()) {
      holder->SetLocalPosition(engine::MoveTowards(holder->localPosition(), Vector3{0, 0, 0}, 0.005f * smoothDt));
    }
    Tilt(smoothDt);
  }

  // 9. The jump and fall offset.
  if (walker.jumping || walker.fallingDistance > 1.25f) {
    if (player.zoomed) {
      jumpmove = -0.01f;
    } else {
      // The weapon rises for the first 0.175 s after airTime and then drops: with airTime 10, the
      // offset is 0.015 until 10.175 and -0.025 from then on.
      jumpmove = now < walker.airTime + 0.175f ? 0.015f : -0.025f;
    }
  } else {
    jumpmove = 0;
  }

  // 10. How hard the stick is pushed sets the bob's pace.
  const InputControl& input = *InputComponent;
  // The floor of 0.01 matters because MoveBobAmounts divides by this value.
  swimBobSpeedAmt = walker.swimming ? Max(swimBobSpeedFactor, 0.01f) : 1.0f;
  // A sprint counts as a full push. Otherwise the stronger axis decides: moveX 0.5, moveY 0.2 and
  // a deadzone of 0.1 compare 0.5 with 0.3 and give 0.5.
  moveInputSpeed = walker.sprintActive ? 1.0f
                                       : Clamp(Max(Abs(input.moveX), Abs(input.moveY) + input.deadzone), 0.0f, 1.0f);
  // Going from rest to a full push takes about 0.29 s.
  moveInputAmt = MoveTowards(moveInputAmt, moveInputSpeed, 3.5f * dt);

  // 11-13. Zoom or hip pose, then the bob animator's speed.
  float speedFrom = 0;
  float speedTarget = 0;
  // The pose methods return true when they hand back a speed to apply. False means that the
  // animator keeps the speed it has, or that HipPose has already set it for a sprint.
  const bool paced = ZoomPoseHolds(now) ? ZoomPose(now, dt, smoothDt, speedFrom, speedTarget)
                                        : HipPose(dt, smoothDt, speedFrom, speedTarget);
  if (paced && CamAndWeapAnimator) CamAndWeapAnimator->speed = MoveTowards(speedFrom, speedTarget, 16 * smoothDt);
}

// Chooses the bob state, the field of view and the offsets that the pose methods add up
// afterwards. The branches are ordered: walk pose, cancelled sprint, sprint, standing still. The
// first three need movement, and each later one relies on the earlier ones having failed.
void Ironsights::Posture(float now, float dt) {
  const FPSRigidBodyWalker& walker = *FPSWalker;
  const FPSPlayer& player = *FPSPlayerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const InputControl& input = *InputComponent;
  const bool zoomed = player.zoomed;
  const bool sprinting = walker.sprintActive;
  // The height test keeps the crouch offsets while the camera is still rising: with a standing
  // height of 1, anything below 0.85 counts as low.
  const bool crouchLow = walker.crouched || walker.midPos < 0.85f * walker.standingCamHeight;
  const bool sprintingProperly = sprinting && !walker.crouched && !walker.cancelSprint &&
                                 walker.midPos >= walker.standingCamHeight && walker.proneRisen;
  // A fall of 0.75 or more, zooming and jumping force the walk pose even in a full sprint. The
  // remaining cases count only while sprintingProperly is false.
  const bool walkPose = walker.fallingDistance >= 0.75f || zoomed || walker.jumping ||
                        (!sprintingProperly && (reloading || walker.proneRisen || walker.crouched ||
                                                (!walker.prone && !sprinting)));
  // A reload cancels the sprint pose only if the walker does not allow sprinting reloads.
  const bool sprintCancelled = walker.cancelSprint || (reloading && !walker.sprintReload);

  if (walker.moving && walkPose) {
    if (walker.grounded) {
      PlayWalkingAnim();
    } else {
      // In the air there are no steps to bob to, so the idle state plays while the walk offsets
      // still apply.
      PlayIdleAnim();
    }
    gunRunUp = 1;
    // The sprint offset runs out at 16 units a second instead of vanishing, so the weapon slides
    // back to its normal side position.
    sprintXPositionAmt = MoveTowards(sprintXPositionAmt, 0, 16 * dt);
    horizontalGunPosAmt = sprintXPositionAmt + weapon.unzoomXPosition;
    nextFov = defaultFov;
    if (reloading) {
      bobMove = 0;
      sideMove = 0;
    } else if (zoomed && weapon.meleeSwingDelay == 0) {
      // The sights pose adds bobMove to its height, so it has to be cleared; sideMove is not part
      // of that pose and can stay.
      bobMove = 0;
    } else if (crouchLow) {
      bobMove = weapon.crouchWalkYPosition;
      sideMove = weapon.crouchXPosition;
    } else {
      bobMove = weapon.walkYPosition;
      sideMove = 0;
    }
  } else if (walker.moving && sprintCancelled) {
    gunRunUp = 1;
    nextFov = defaultFov;
    // This branch sets no animator state and no side offset, so both carry on from the frame
    // before.
    bobMove = -0.01f;
    if (!walker.prone) switchMove = 0;
  } else if (walker.moving && sprinting) {
    if (walker.grounded) {
      PlaySprintingAnim();
    } else {
      PlayIdleAnim();
    }
    // With forwardSprintOnly the wider view needs some moveY, in either direction; a purely
    // sideways sprint keeps the default field of view.
    const bool forward = walker.forwardSprintOnly ? input.moveY != 0 : walker.moving;
    nextFov = !walker.prone && forward ? sprintFov : defaultFov;
    if (reloading) {
      gunRunUp = 1;
      bobMove = 0;
      sideMove = 0;
      sprintXPositionAmt = MoveTowards(sprintXPositionAmt, 0, 16 * dt);
    } else {
      sprintXPositionAmt = MoveTowards(sprintXPositionAmt, weapon.sprintXPosition, 16 * dt);
      if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
      sideMove = 0;
      // sprintYPosition belongs to the weapon, while gunup shifts all weapons alike.
      bobMove = gunup + weapon.sprintYPosition;
    }
    horizontalGunPosAmt = sprintXPositionAmt + weapon.unzoomXPosition;
  } else if (!walker.moving) {
    PlayIdleAnim();
    nextFov = defaultFov;
    horizontalGunPosAmt = weapon.unzoomXPosition;
    // The side position above no longer includes this offset. What is left of it counts again only
    // when the player moves, so it may fade slowly.
    if (sprintXPositionAmt > 0) sprintXPositionAmt -= 0.25f * dt;
    if (reloading) {
      bobMove = 0;
      sideMove = 0;
    } else if (crouchLow && !zoomed) {
      bobMove = weapon.crouchYPosition;
      sideMove = weapon.crouchXPosition;
    } else {
      bobMove = 0;
      sideMove = 0;
    }
    // Zoom takes precedence over swimming, and a melee swing delay rules the zoomed amplitude out.
    float amplitude = 0.0012f * weapon.idleSwayAmt;
    if (zoomed && weapon.meleeSwingDelay == 0) {
      amplitude = 0.0005f * weapon.zoomIdleSwayAmt;
    } else if (walker.swimming) {
      amplitude = 0.003f * weapon.swimIdleSwayAmt;
    }
    // The two axes run at different rates, with periods of about 5.0 s and 4.2 s, so the weapon
    // wanders along a curve and not to and fro on one line. With idleSwayAmt 1 it strays by at
    // most 0.0012.
    idleX = std::sin(1.25f * now) * amplitude;
    idleY = std::sin(1.5f * now) * amplitude;
  }
  // Sway belongs to standing still; the smoothing in Tick hides the sudden drop to zero.
  if (walker.moving) {
    idleX = 0;
    idleY = 0;
  }
}

// Turns the holder about the weapon pivot until its local pitch matches the smoothed pivotAmt.
// Only the difference still missing is applied, so repeated frames do not add up: at 2 degrees
// with a pivotAmt of 5 it turns by 3, and in the next frame by no more than pivotAmt has changed.
void Ironsights::Tilt(float smoothDt) {
  engine::Transform* holder = gun->parent();
  if (!holder || !pivot) return;
  const float animOffset = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarg.x : 0;
  const float weapAngle = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim.y : 0;
  pivotAmt = engine::Mathf::SmoothDampAngle(pivotAmt, 6 * animOffset + 6.5f * weapAngle * weapAngleBobAmt.y, dampVel2,
                                            0.04f, Infinity, smoothDt);
  // DeltaAngle takes the short way round, so a pitch read as 358 and a pivotAmt of -2 count as
  // equal.
  rotateAmtNeutral = engine::Mathf::DeltaAngle(holder->localEulerAngles().x, pivotAmt);
  holder->RotateAround(pivot->position(), holder->right(), rotateAmtNeutral);
}

// Decides between ZoomPose and HipPose. Backstab readiness counts like zooming while the weapon is
// not shooting. Weapon 0, a reload and 1 hit point or less rule the pose out, and a fresh weapon
// has to be ready first: switched at 10 with readyTimeAmt 0.5, it stays at the hip through 10.5. A
// weapon whose zoom is a block also waits out its fireRate after a shot, unless it may shoot from
// the block or a backstab is possible.
bool Ironsights::ZoomPoseHolds(float now) const {
  const FPSPlayer& player = *FPSPlayerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const PlayerWeapons& armoury = *PlayerWeaponsComponent;
  return (player.zoomed || (player.canBackstab && !weapon.shooting)) && player.hitPoints > 1 &&
         now > armoury.switchTime + weapon.readyTimeAmt && !reloading && armoury.currentWeapon != 0 &&
         (player.canBackstab || !weapon.zoomIsBlock || weapon.shootFromBlock ||
          now - weapon.shootStartTime > weapon.fireRate) &&
         now > weapon.reloadLastStartTime + weapon.reloadLastTime;
}

// Sets the targets for aiming, blocking or a backstab and hands back the speeds for the bob
// animator. Tick calls it only when ZoomPoseHolds is true.
bool Ironsights::ZoomPose(float, float dt, float smoothDt, float& speedFrom, float& speedTarget) {
  const FPSPlayer& player = *FPSPlayerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  FPSRigidBodyWalker& walker = *FPSWalker;
  strafeSideAmt = MoveTowards(strafeSideAmt, reloading ? 0 : weapon.strafeSideZoom, 16 * dt);
  if (dzAiming) {
    // With dzAiming the weapon stays at its hip position and only the field of view closes in,
    // without a sights sound.
    nextPos = UnzoomedPosition();
    nextFov = weapon.zoomFOVDz;
  } else {
    const bool backstab = player.canBackstab;
    // Sway counts for two thirds here: a side of 0.03 shifts the sights by 0.02.
    nextPos.x = idleX + (backstab ? weapon.backstabXPosition : weapon.zoomXPosition) + side / 1.5f +
                strafeSideAmt * 0.1f * walker.inputX;
    nextPos.y = idleY + (backstab ? weapon.backstabYPosition : weapon.zoomYPosition) + raise / 1.5f + jumpmove +
                jumpAmt + bobMove + switchMove + climbMove;
    nextPos.z = backstab ? weapon.backstabZPosition : weapon.zoomZPosition;
    // The third-person value is used only when the weapon sets one above 0.
    nextFov = weapon.zoomFOVTp > 0 && CameraControlComponent->thirdPersonActive ? weapon.zoomFOVTp : weapon.zoomFOV;
    // zoomSfxState is true while the next sound due is the one for raising the sights. HipPose
    // sets it again after the lowering sound, so the two alternate and neither repeats while a
    // pose lasts.
    if (zoomSfxState && weapon.meleeSwingDelay == 0 && !weapon.unarmed) {
      PlaySightsSound(sightsUpSnd);
      zoomSfxState = false;
    }
  }
  // These times take effect in the next Tick; the view closes in twice as fast as it opens again
  // in HipPose, 0.09 against 0.18.
  FovSmoothSpeed = 0.09f;
  yDampSpeed = 0.09f;
  zDampSpeed = 0.15f;
  // A backstab changes only the position and the view; walking speed, sensitivity, bob and
  // animator speed stay as they were.
  if (player.canBackstab) return false;
  walker.zoomSpeed = true;
  game::SmoothMouseLook& look = *SmoothMouseLook;
  // Raising a block leaves the look sensitivity alone, since nothing is being aimed.
  if (!weapon.zoomIsBlock) look.sensitivityAmt = look.sensitivity * weapon.zoomSensitivity;
  MoveBobAmounts(BobPose::zoom, smoothDt);
  speedFrom = AnimatorSpeed();
  speedTarget = (walker.crouched ? zoomBobSpeedCrouch : zoomBobSpeed) * swimBobSpeedAmt * moveInputAmt;
  return true;
}

// Sets the targets for the weapon at the hip and undoes what ZoomPose changed: the walker's
// zoomSpeed, the sensitivity and the sound state. Then it picks the bob for sprint, crouch, prone
// or walk.
bool Ironsights::HipPose(float dt, float smoothDt, float& speedFrom, float& speedTarget) {
  const FPSPlayer& player = *FPSPlayerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const InputControl& input = *InputComponent;
  FPSRigidBodyWalker& walker = *FPSWalker;
  FovSmoothSpeed = 0.18f;
  yDampSpeed = PlayerWeaponsComponent->switching ? 0.2f : 0.18f;
  zDampSpeed = 0.1f;
  nextPos = UnzoomedPosition();
  walker.zoomSpeed = false;
  if (!zoomSfxState && weapon.meleeSwingDelay == 0 && !weapon.unarmed) {
    PlaySightsSound(sightsDownSnd);
    zoomSfxState = true;
  }
  game::SmoothMouseLook& look = *SmoothMouseLook;
  look.sensitivityAmt = look.sensitivity;

  // A sideways push with little forward keeps a forward-only sprint on the walk bob.
  const bool sidewaysOnly = walker.forwardSprintOnly && input.moveX != 0 && Abs(input.moveY) < 0.75f;
  // Without forwardSprintOnly, movement in any direction is enough for the sprint bob.
  const bool forward = input.moveY != 0 || (walker.moving && !walker.forwardSprintOnly);
  if (walker.sprintActive && !sidewaysOnly && forward && !(walker.cancelSprint || walker.crouched || walker.prone) &&
      walker.midPos >= walker.standingCamHeight && !player.zoomed && !input.fireHold) {
    strafeSideAmt = MoveTowards(strafeSideAmt, reloading ? 0 : weapon.strafeSideSprint, 16 * dt);
    MoveBobAmounts(BobPose::sprint, smoothDt);
    if (CamAndWeapAnimator) {
      // The speed is written here because the false below stops Tick from applying speedFrom and
      // speedTarget, which are still 0.
      CamAndWeapAnimator->speed =
          MoveTowards(CamAndWeapAnimator->speed * moveInputAmt, sprintBobSpeed, 16 * smoothDt);
    }
    // Must follow UnzoomedPosition, whose depth it replaces; during a reload the weapon keeps the
    // normal depth.
    if (!reloading) nextPos.z = weapon.sprintZPosition;
    return false;
  }

  strafeSideAmt = MoveTowards(strafeSideAmt, reloading ? 0 : weapon.strafeSideUnzoom, 16 * dt);
  if (walker.crouched) {
    MoveBobAmounts(BobPose::crouch, smoothDt);
    // The current speed is scaled by the push before it steps towards the target: speed 1,
    // moveInputAmt 0.5 and a step of 0.16 give 0.66 with a target of 1. The walk case scales its
    // target instead.
    speedFrom = AnimatorSpeed() * moveInputAmt;
    speedTarget = crouchBobSpeed;
  } else if (walker.prone) {
    MoveBobAmounts(BobPose::prone, smoothDt);
    speedFrom = AnimatorSpeed() * moveInputAmt;
    speedTarget = proneBobSpeed;
  } else if (walker.midPos >= walker.standingCamHeight) {
    MoveBobAmounts(BobPose::walk, smoothDt);
    speedFrom = AnimatorSpeed();
    speedTarget = walkBobSpeed * swimBobSpeedAmt * moveInputAmt;
  } else {
    // The camera is still between two heights, so the bob amounts and the animator speed wait
    // until it has arrived.
    return false;
  }
  return true;
}

// Moves the four bob amounts a step towards the values of the given pose: the camera's come from
// this component, the weapon's from the weapon in hand. With smoothDt 0.01 the camera steps by
// 0.16, or 0.24 when zoomed, and the weapon by 0.24. Tick and Tilt read the weapon's amounts in
// the next frame.
void Ironsights::MoveBobAmounts(BobPose pose, float smoothDt) {
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const float cam = (pose == BobPose::zoom ? 24.0f : 16.0f) * smoothDt;
  const float weap = 24.0f * smoothDt;
  switch (pose) {
    case BobPose::zoom:
      camPositionBobAmt = MoveTowards2(camPositionBobAmt, zoomPositionBob, cam);
      camAngleBobAmt = engine::MoveTowards(camAngleBobAmt, zoomAngleBob, cam);
      weapPositionBobAmt = engine::MoveTowards(weapPositionBobAmt, weapon.zoomBobPosition, weap);
      weapAngleBobAmt = engine::MoveTowards(weapAngleBobAmt, weapon.zoomBobAngles, weap);
      break;
    case BobPose::sprint:
      camPositionBobAmt = MoveTowards2(camPositionBobAmt, sprintPositionBob, cam);
      camAngleBobAmt = engine::MoveTowards(camAngleBobAmt, sprintAngleBob, cam);
      weapPositionBobAmt = engine::MoveTowards(weapPositionBobAmt, weapon.sprintBobPosition, weap);
      weapAngleBobAmt = engine::MoveTowards(weapAngleBobAmt, weapon.sprintBobAngles, weap);
      break;
    case BobPose::crouch:
      camPositionBobAmt = MoveTowards2(camPositionBobAmt, crouchPositionBob, cam);
      camAngleBobAmt = engine::MoveTowards(camAngleBobAmt, crouchAngleBob, cam);
      weapPositionBobAmt = engine::MoveTowards(weapPositionBobAmt, weapon.crouchBobPosition, weap);
      weapAngleBobAmt = engine::MoveTowards(weapAngleBobAmt, weapon.crouchBobAngles, weap);
      break;
    case BobPose::prone:
      camPositionBobAmt = MoveTowards2(camPositionBobAmt, pronePositionBob, cam);
      camAngleBobAmt = engine::MoveTowards(camAngleBobAmt, proneAngleBob, cam);
      weapPositionBobAmt = engine::MoveTowards(weapPositionBobAmt, weapon.proneBobPosition, weap);
      weapAngleBobAmt = engine::MoveTowards(weapAngleBobAmt, weapon.proneBobAngles, weap);
      break;
    case BobPose::walk: {
      // Swimming slows the bob, so its roll is spread wider.
      const Vector3 camAngles{walkAngleBob.x, walkAngleBob.y, walkAngleBob.z / swimBobSpeedAmt};
      // A roll of 2 becomes 4 at a swimBobSpeedAmt of 0.5; on land the divisor is 1.
      const Vector3 weapAngles{weapon.walkBobAngles.x, weapon.walkBobAngles.y,
                               weapon.walkBobAngles.z / swimBobSpeedAmt};
      camPositionBobAmt = MoveTowards2(camPositionBobAmt, walkPositionBob, cam);
      // Stepped per axis because the divided roll can be far larger than the other angles; a
      // straight-line step would then go almost wholly to the roll and hold pitch and yaw back.
      camAngleBobAmt = MoveTowardsPerAxis(camAngleBobAmt, camAngles, cam);
      weapPositionBobAmt = engine::MoveTowards(weapPositionBobAmt, weapon.walkBobPosition, weap);
      weapAngleBobAmt = MoveTowardsPerAxis(weapAngleBobAmt, weapAngles, weap);
      break;
    }
  }
}

// The two cameras that Init looks up are not registered, so they depend on Init running.
KESTREL_COMPONENT(Ironsights, Behaviour) {
  t.Field("SmoothMouseLook", &Ironsights::SmoothMouseLook);
  t.Field("CamAndWeapAnimsComponent", &Ironsights::CamAndWeapAnimsComponent);
  t.Field("CamAndWeapAnimator", &Ironsights::CamAndWeapAnimator);
  t.Field("PlayerWeaponsComponent", &Ironsights::PlayerWeaponsComponent);
  t.Field("FPSWalker", &Ironsights::FPSWalker);
  t.Field("FPSPlayerComponent", &Ironsights::FPSPlayerComponent);
  t.Field("InputComponent", &Ironsights::InputComponent);
  t.Field("WeaponBehaviorComponent", &Ironsights::WeaponBehaviorComponent);
  t.Field("WeaponPivotComponent", &Ironsights::WeaponPivotComponent);
  t.Field("GunAnimationComponent", &Ironsights::GunAnimationComponent);
  t.Field("CameraControlComponent", &Ironsights::CameraControlComponent);
  t.Field("playerObj", &Ironsights::playerObj);
  t.Field("weaponObj", &Ironsights::weaponObj);
  t.Field("CameraObj", &Ironsights::CameraObj);
  t.Field("WeapCameraObj", &Ironsights::WeapCameraObj);
  t.Field("gunObj", &Ironsights::gunObj);
  t.Field("gun", &Ironsights::gun);
  t.Field("pivot", &Ironsights::pivot);
  t.Field("CameraObj1", &Ironsights::CameraObj1);
  t.Field("aSource", &Ironsights::aSource);
  t.Field("zPosRecNext", &Ironsights::zPosRecNext);
  t.Field("zPosRec", &Ironsights::zPosRec);
  t.Field("recZDamp", &Ironsights::recZDamp);
  t.Field("nextPos", &Ironsights::nextPos);
  t.Field("newPos", &Ironsights::newPos);
  t.Field("bobPos", &Ironsights::bobPos);
  t.Field("dampVel", &Ironsights::dampVel);
  t.Field("tempGunPos", &Ironsights::tempGunPos);
  t.Field("defaultFov", &Ironsights::defaultFov);
  t.Field("sprintFov", &Ironsights::sprintFov);
  t.Field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff);
  t.Field("nextFov", &Ironsights::nextFov);
  t.Field("newFov", &Ironsights::newFov);
  t.Field("FovSmoothSpeed", &Ironsights::FovSmoothSpeed);
  t.Field("dampFOV", &Ironsights::dampFOV);
  t.Field("dzAiming", &Ironsights::dzAiming);
  t.Field("zoomMode", &Ironsights::zoomMode);
  t.Field("zoomSensitivity", &Ironsights::zoomSensitivity);
  t.Field("sightsUpSnd", &Ironsights::sightsUpSnd);
  t.Field("sightsDownSnd", &Ironsights::sightsDownSnd);
  t.Field("zoomSfxState", &Ironsights::zoomSfxState);
  t.Field("reloading", &Ironsights::reloading);
  t.Field("walkPositionBob", &Ironsights::walkPositionBob);
  t.Field("sprintPositionBob", &Ironsights::sprintPositionBob);
  t.Field("crouchPositionBob", &Ironsights::crouchPositionBob);
  t.Field("pronePositionBob", &Ironsights::pronePositionBob);
  t.Field("zoomPositionBob", &Ironsights::zoomPositionBob);
  t.Field("walkAngleBob", &Ironsights::walkAngleBob);
  t.Field("sprintAngleBob", &Ironsights::sprintAngleBob);
  t.Field("crouchAngleBob", &Ironsights::crouchAngleBob);
  t.Field("proneAngleBob", &Ironsights::proneAngleBob);
  t.Field("zoomAngleBob", &Ironsights::zoomAngleBob);
  t.Field("walkBobSpeed", &Ironsights::walkBobSpeed);
  t.Field("sprintBobSpeed", &Ironsights::sprintBobSpeed);
  t.Field("crouchBobSpeed", &Ironsights::crouchBobSpeed);
  t.Field("proneBobSpeed", &Ironsights::proneBobSpeed);
  t.Field("zoomBobSpeed", &Ironsights::zoomBobSpeed);
  t.Field("zoomBobSpeedCrouch", &Ironsights::zoomBobSpeedCrouch);
  t.Field("swimBobSpeedFactor", &Ironsights::swimBobSpeedFactor);
  t.Field("swimBobSpeedAmt", &Ironsights::swimBobSpeedAmt);
  t.Field("moveInputAmt", &Ironsights::moveInputAmt);
  t.Field("moveInputSpeed", &Ironsights::moveInputSpeed);
  t.Field("camPositionBobAmt", &Ironsights::camPositionBobAmt);
  t.Field("camAngleBobAmt", &Ironsights::camAngleBobAmt);
  t.Field("weapPositionBobAmt", &Ironsights::weapPositionBobAmt);
  t.Field("weapAngleBobAmt", &Ironsights::weapAngleBobAmt);
  t.Field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll);
  t.Field("walkStrafeRoll", &Ironsights::walkStrafeRoll);
  t.Field("lookRoll", &Ironsights::lookRoll);
  t.Field("btLookRoll", &Ironsights::btLookRoll);
  t.Field("swimLookRoll", &Ironsights::swimLookRoll);
  t.Field("rollReturnSpeed", &Ironsights::rollReturnSpeed);
  t.Field("rollReturnSpeedSwim", &Ironsights::rollReturnSpeedSwim);
  t.Field("idleBobAmt", &Ironsights::idleBobAmt);
  t.Field("swimBobAmt", &Ironsights::swimBobAmt);
  t.Field("strafeSideAmt", &Ironsights::strafeSideAmt);
  t.Field("pivotBobAmt", &Ironsights::pivotBobAmt);
  t.Field("horizontalGunPosAmt", &Ironsights::horizontalGunPosAmt);
  t.Field("sprintXPositionAmt", &Ironsights::sprintXPositionAmt);
  t.Field("gunup", &Ironsights::gunup);
  t.Field("gunRunUp", &Ironsights::gunRunUp);
  t.Field("yDampSpeed", &Ironsights::yDampSpeed);
  t.Field("yDampSpeedAmt", &Ironsights::yDampSpeedAmt);
  t.Field("zDampSpeed", &Ironsights::zDampSpeed);
  t.Field("bobDampSpeed", &Ironsights::bobDampSpeed);
  t.Field("bobMove", &Ironsights::bobMove);
  t.Field("sideMove", &Ironsights::sideMove);
  t.Field("switchMove", &Ironsights::switchMove);
  t.Field("climbMove", &Ironsights::climbMove);
  t.Field("jumpmove", &Ironsights::jumpmove);
  t.Field("jumpAmt", &Ironsights::jumpAmt);
  t.Field("idleX", &Ironsights::idleX);
  t.Field("idleY", &Ironsights::idleY);
  t.Field("side", &Ironsights::side);
  t.Field("raise", &Ironsights::raise);
  t.Field("pivotAmt", &Ironsights::pivotAmt);
  t.Field("dampVel2", &Ironsights::dampVel2);
  t.Field("rotateAmtNeutral", &Ironsights::rotateAmtNeutral);
  // Registered by name, these can also be started from outside the class without a direct call.
  t.Method("PlayIdleAnim", &Ironsights::PlayIdleAnim);
  t.Method("PlayWalkingAnim", &Ironsights::PlayWalkingAnim);
  t.Method("PlaySprintingAnim", &Ironsights::PlaySprintingAnim);
}

}  // namespace game
