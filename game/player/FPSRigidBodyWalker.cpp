/*
 * Drives a rigidbody player on foot, on ladders and in water. The per-frame Tick turns the body to
 * the camera's yaw, swaps floor friction and handles jumping, while FixedTick shapes the stick
 * input, steps, lands, sprints, blends speeds and pushes the body with velocity changes. The two
 * halves meet in shared fields: FixedTick writes grounded, airTime and the shaped inputs, and Tick
 * reads them on the next frame. OnEnable must come before Init, which needs the capsule, and Init
 * before both ticks, which use the player, input and transform references unchecked.
 */
#include "game/player/FPSRigidBodyWalker.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/HudHelpers.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

using engine::Mathf::Abs;
using engine::Mathf::Clamp;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Time;
using engine::Vector3;

namespace {

// Passed to the casts here so that trigger volumes don't count as walls, steps or ground.
constexpr QueryTriggerInteraction kNoTriggers = QueryTriggerInteraction::Ignore;

// Moves toward `target` in steps of `rate` per second, and stays put within 0.1 of it.
void Approach(float& value, float target, float rate, float dt) {
  // The value is not snapped to the target, so it may settle up to 0.1 away from it. From 4.0
  // toward 6.0 at rate 12 and a step of 0.02 s it becomes 4.24.
  if (value < target - 0.1f) value += rate * dt;
  else if (value > target + 0.1f) value -= rate * dt;
}

}  // namespace

// Rotation is frozen because Tick sets the yaw directly; with free rotation, collisions could tip
// the capsule over. Gravity starts on here and FixedTick switches it from then on.
void FPSRigidBodyWalker::OnEnable() {
  RigidbodyComponent = GetComponent<engine::Rigidbody>();
  if (RigidbodyComponent) {
    RigidbodyComponent->SetFreezeRotation(true);
    RigidbodyComponent->useGravity = true;
  }
  // Init and the ticks use the capsule without a null check, so the object must carry one; the
  // lean collider is optional.
  capsule = GetComponent<engine::CapsuleCollider>();
  if (leanObj) leanCol = leanObj->GetComponent<engine::CapsuleCollider>();
  sphereCol = GetComponent<engine::SphereCollider>();
}

// Resolves the references and derives the body's measurements from the standing height. The
// capsule height has to be set before the values computed from it.
void FPSRigidBodyWalker::Init() {
  if (CameraObj) {
    SmoothMouseLookComponent = CameraObj->GetComponentInChildren<SmoothMouseLook>(true);
    FootstepsComponent = CameraObj->GetComponentInChildren<Footsteps>(true);
  }
  FPSPlayerComponent = GetComponent<FPSPlayer>();
  InputComponent = GetComponent<InputControl>();
  // Without the game manager's camera these references stay as they are. Their users cope with
  // null: sounds play at the body, and the camera animation and smoothing are skipped.
  if (TempGameManager::Instance && TempGameManager::Instance->CamObj) {
    engine::GameObject* cam = TempGameManager::Instance->CamObj.get();
    CameraControlComponent = cam->GetComponent<CameraControl>();
    CameraAnimatorComponent = cam->GetComponent<engine::Animator>();
    mainCamTransform = cam->transform();
  }
  // Remembers the camera's own smoothing so that FixedTick can bring it back after the short
  // override that follows a step-up.
  if (CameraControlComponent) cameraSmoothSpeedAmt = CameraControlComponent->camSmoothSpeed;
  myTransform = transform();

  upVec = Vector3(0, 1, 0);
  // Taken once, which is enough because Tick gives the body yaw alone and it stays upright.
  myUpVec = myTransform->up();

  staminaForSprintAmt = staminaForSprint;
  moveSpeedMult = 1;

  capsule->height = standingCapsuleheight;
  playerHeightMod = standingCapsuleheight - 2.24f;
  // Slightly thinner than the body, so that a cast doesn't begin in contact with a wall the body
  // is touching.
  capsuleCheckRadius = capsule->radius * 0.9f;
  if (leanCol) leanCol->radius = capsuleCheckRadius;
  capsuleCastHeight = capsule->height * 0.45f;
  rayCastHeight = capsule->height * 1.3f;
  // The divisor equals 2.24 / height, so taller bodies jump higher in proportion. At height 2.8
  // the modifier is 0.56, the divisor 0.8, and jumpSpeed grows by a quarter. The field is scaled
  // in place, so a second Init would scale it again.
  jumpSpeed = jumpSpeed / (1 - playerHeightMod / capsule->height);

  // Records the height at which the body starts.
  lowpos = myTransform->position().y;
  playerPhysicMaterial = capsule->material();

  // One press length decides all three modes in RunMode: a press longer than the delay ends the
  // run on release, a shorter one leaves it on. With 0 the run ends on release, with 999 it stays
  // until the next press, and with 0.4 a 0.2 s tap latches it while a 1 s hold does not.
  switch (sprintMode) {
    case hold: sprintDelay = 0; break;
    case toggle: sprintDelay = 999; break;
    case both: sprintDelay = 0.4f; break;
  }
}

void FPSRigidBodyWalker::Tick() {
  // While the game is paused nothing may turn, jump or change friction.
  if (Time::timeScale == 0) return;
  const float now = Time::time;
  FPSPlayer& player = *FPSPlayerComponent;
  InputControl& input = *InputComponent;

  capsuleCheckRadius = capsule->radius * 0.9f;

  // Face the camera's yaw.
  engine::Transform* cam = CameraObj->transform();
  // Pitch and roll are left at zero so the body stays upright when the camera looks up or down.
  // The world rotation is written last and is the one that stands.
  myTransform->SetLocalEulerAngles(Vector3(0, cam->localEulerAngles().y, 0));
  myTransform->SetEulerAngles(Vector3(0, cam->eulerAngles().y, 0));

  Posture(now);

  ButtonController* hud = ButtonController::Instance.get();
  // A running tutorial holds back the button swap while zoomed, so its own choice of visible
  // buttons is not overridden by that swap.
  const bool tutorial = static_cast<bool>(TutorialHandling::Instance);
  // These are the inputs as the last fixed step shaped them, not the raw stick, so a wall that
  // zeroes the input also counts as standing still.
  if (Abs(inputY) > 0.15f || Abs(inputX) > 0.15f) {
    if (hud) {
      if (player.zoomed && !tutorial) {
        ShowIfPresent(hud->AimToRunButtonObj, true);
        ShowIfPresent(hud->SecondFireButtonObj, false);
      } else if (!player.zoomed) {
        ShowIfPresent(hud->AimToRunButtonObj, false);
        ShowIfPresent(hud->SecondFireButtonObj, true);
      }
    }
    moving = true;
    // Almost no friction while walking, so the body glides instead of sticking to the floor.
    if (lowerMoveFriction && frictionState) {
      // Minimum takes the lower friction of the two touching surfaces, so 0.01 wins even on rough
      // ground. frictionState tells which setting is in force, so the material is written just
      // when it changes.
      SetFriction(engine::PhysicMaterialCombine::Minimum, 0.01f);
      frictionState = false;
    }
  } else {
    if (hud && player.zoomed && !tutorial) {
      ShowIfPresent(hud->AimToRunButtonObj, false);
      ShowIfPresent(hud->SecondFireButtonObj, true);
    }
    moving = false;
    // Full friction while standing, so the body does not slide down slopes.
    if (lowerMoveFriction && !frictionState) {
      // Maximum takes the higher friction of the pair, so slippery ground cannot lower the grip
      // below 1.
      SetFriction(engine::PhysicMaterialCombine::Maximum, 1);
      frictionState = true;
    }
  }

  if (grounded) {
    if (jumping) {
      // Just after take-off the ground sweep still reaches the floor and grounded stays true.
      // Without this 0.1 s wait the jump would be ended as a landing at once.
      if (now > jumpTimer + 0.1f) {
        // landState is shared with Land, which runs in the fixed step: whichever notices the
        // landing first plays the sound and the other stays silent.
        if (!inWater && landfx && !landState) {
          PlayAtCamera(landfx);
          if (player.WeaponPivotComponent) player.WeaponPivotComponent->PlayLandAnim();
          landState = true;
        }
        CameraAnim("CamLand");
        jumpfxstate = true;
        // Disarms the button, so holding it through the landing does not start another jump.
        jumpBtn = false;
        jumping = false;
      }
    } else {
      if (allowJumping && input.jumpPress) {
        WeaponBehavior* weapon = WeaponBehaviorComponent.get();
        // With no weapon at hand, zooming blocks the jump.
        const bool zoomAllows = !player.zoomed || (weapon && weapon->canJumpZoom);
        // The pause counts from landStartTime, which Land sets. Steep ground forbids jumping
        // except in water.
        if (zoomAllows && jumpBtn && !crouched && !prone && !belowWater && canWaterJump && !climbing &&
            now > landStartTime + antiBunnyHopFactor && (!rayTooSteep || inWater)) {
          jumpTimer = now;
          // The jump sound is re-armed on landing, so one jump makes one sound.
          if (jumpfxstate) {
            PlayAtCamera(player.jumpfx);
            jumpfxstate = false;
          }
          if (player.WeaponPivotComponent) player.WeaponPivotComponent->PlayJumpAnim();
          CameraAnim("CamJump");
          // This is the launch speed needed to rise by jumpSpeed, which therefore acts as a
          // height. With a value of 1 and gravity of -9.81 it is about 4.43. Since FixedTick adds
          // a second gravity to an airborne body, the real rise is about half that height.
          const float up = std::sqrt(2 * jumpSpeed * -Physics::gravity().y);
          // A velocity change ignores mass, so a heavier body jumps just as high.
          RigidbodyComponent->AddForce(upVec * up, engine::ForceMode::VelocityChange);
          jumping = true;
        }
      }
      // The jump re-arms only once the button is up and the landing pause is over.
      if (!input.jumpHold && now > landStartTime + antiBunnyHopFactor) jumpBtn = true;
    }
  } else if (now > airTime + 0.2f) {
    // The landing effects re-arm after 0.2 s off the ground, so brief losses of contact on bumps
    // don't replay them.
    landState = false;
  }
}

// One physics step. The velocity and the sweep shape are taken first because the later stages
// compare against them. Ground is tested after the grounded block, so that block acts on the
// previous step's result while ApplyMovement already sees the new one.
void FPSRigidBodyWalker::FixedTick() {
  if (Time::timeScale == 0) return;
  const float now = Time::time;
  const float dt = Time::deltaTime;
  FPSPlayer& player = *FPSPlayerComponent;

  // Refreshed on each step because the player's current weapon can change; Tick, RunMode and
  // LowerWeapon use this copy.
  WeaponBehaviorComponent = player.WeaponBehaviorComponent;
  const Vector3 pos = myTransform->position();
  p1 = pos;

  // Sets up the wall sweep that ShapeInput makes. Crouching lowers its top, and lying prone
  // shortens its reach to a quarter of the check radius. With a height modifier of 0.56 the
  // standing reach is 0.612.
  if (!prone) {
    p2 = p1 + myUpVec * (capsule->height * 0.45f);
    capsuleCastDist = playerHeightMod * 0.2f + 0.5f;
    sweepBase = pos - upVec * (capsuleCheckRadius * 0.3f);
    sweepHeight = pos + upVec * (capsuleCheckRadius * (crouched ? 0.5f : 0.75f));
  } else {
    capsuleCastDist = capsuleCheckRadius * 0.25f;
    p2 = p1 + upVec * (capsule->height * 0.4f);
    sweepBase = pos;
    sweepHeight = pos + upVec * (capsuleCheckRadius * 0.25f);
  }

  velocity = RigidbodyComponent->velocity;

  // At 1 hit point or less the inputs keep their last values. ApplyMovement tests the same bound,
  // so those leftovers push nothing.
  if (player.hitPoints > 1) ShapeInput(now, dt);

  LowerWeapon();

  // The order matters here: StepUp stamps the time that the camera smoothing reads, and RunMode
  // settles canRun before BlendSpeeds picks its target. None of this runs in the air, so the speed
  // at take-off is kept until landing.
  if (grounded) {
    StepUp(now);
    if (CameraControlComponent)
      CameraControlComponent->camSmoothSpeed = now < lastStepTime + 0.3f ? 0.12f : cameraSmoothSpeedAmt;
    // Arms the time stamp below, so that airTime marks the first airborne step and not the latest
    // one.
    airTimeState = true;
    Land(now);
    if (allowSprinting) RunMode(now, dt);
    BlendSpeeds(dt);
    CapsuleAndCameraHeight(dt);
    Lean(dt);
  } else {
    if (airTimeState) {
      // Several windows count from here: 0.2 s for re-arming the landing effects, 0.45 s of air
      // control and 0.5 s of stricter wall handling.
      airTime = now;
      airTimeState = false;
    }
    const float y = myTransform->position().y;
    fallingDistance = fallStartLevel - y;
    // The fall is measured from the height where contact was lost, not from the top of a jump.
    // Leaving the ground at 10, peaking at 11 and landing at 4 counts as 6.
    if (!falling) {
      falling = true;
      fallStartLevel = y;
    }
  }

  ClimbSwimVerticalSpeed();
  Drowning(now);

  // TestGround must come before ApplyMovement, which grants control by grounded, and TestSlope
  // before it too, since a steep result can withhold the push.
  TestGround(now);
  TestSlope();

  // With both axes at 1 the input is 1.41 long, so running diagonally would be faster; the factor
  // shortens both axes. The next step's wall sweep uses it as well.
  limitStrafeSpeed = (Abs(inputX) > 0.5f && Abs(inputY) > 0.5f) ? diagonalStrafeAmt : 1.0f;

  ApplyMovement(now);

  // On ladders and in water vertical motion is driven by the climbing and swimming code, which
  // gravity would fight. Elsewhere the extra pull is multiplied by mass because a plain force is
  // divided by it again. It is left out for a grounded body that is crouched or prone.
  if (!climbing && !swimming) {
    RigidbodyComponent->useGravity = true;
    // Double gravity: the body's own plus as much again.
    if ((!prone && !crouched) || !grounded)
      RigidbodyComponent->AddForce(Physics::gravity() * RigidbodyComponent->mass, engine::ForceMode::Force);
  } else {
    RigidbodyComponent->useGravity = false;
    if (swimming) SwimmingForces(now, dt);
  }

  Vector3 v = RigidbodyComponent->velocity;
  // Limits rising; a fall is below the limit and passes unchanged.
  if (v.y > verticalSpeedLimit) {
    v.y = Clamp(v.y, -500.0f, verticalSpeedLimit);
    RigidbodyComponent->velocity = v;
  }
}

// Turns the raw stick into inputX and inputY, then eases the smoothed pair that ApplyMovement uses
// toward them. A wall ahead, sprinting, swimming, lying prone and blocked input each bend the
// result.
void FPSRigidBodyWalker::ShapeInput(float now, float dt) {
  InputControl& input = *InputComponent;
  FPSPlayer& player = *FPSPlayerComponent;
  const float deadzone = input.deadzone;

  // Where the stick points in world space, before walls are considered. StepUp looks along the
  // same direction later in this step.
  checkDirection =
      myTransform->TransformDirection(Vector3(input.moveX * limitStrafeSpeed, 0, input.moveY * limitStrafeSpeed));
  const bool wall = Physics::CapsuleCast(sweepBase, sweepHeight, capsuleCheckRadius * 0.45f, checkDirection, capHit,
                                         capsuleCastDist, clipMask, kNoTriggers);

  const float pitch = SmoothMouseLookComponent ? SmoothMouseLookComponent->inputY : 0.0f;
  // Lying prone and looking up by more than 25 stops movement. The smoothed values are cleared as
  // well, so the body halts at once without easing out.
  const bool proneLookingUp = prone && pitch > 25;
  auto plainForward = [&] {
    if (proneLookingUp) {
      inputY = 0;
      inputYSmoothed = 0;
    } else {
      inputY = Abs(input.moveY) > deadzone ? input.moveY : 0.0f;
    }
  };

  // A climber faces the ladder's surface, so the wall test must not hold the climber back.
  if (!wall || climbing) {
    if (sprintActive) {
      // Forward is forced to full whatever the stick's deflection. RunMode ends the sprint once
      // the stick is no longer pushed forward.
      if (forwardSprintOnly) {
        inputY = 1;
      } else if (Abs(input.moveY) > deadzone) {
        // Sprinting goes to full speed in the stick's direction, so a stick at 0.5, once past the
        // dead zone, still heads for 1.
        inputY = engine::Mathf::Lerp(inputY, engine::Mathf::Sign(input.moveY), Clamp(dt * InputYLerpSpeed, 0.0f, 1.0f));
      } else {
        inputY = 0;
      }
    } else {
      plainForward();
    }
    // A rate of 3 closes just 6% of the gap in a 0.02 s step, which gives the slow response in
    // water.
    InputYLerpSpeed = swimming ? 3 : InputLerpSpeed;
  } else {
    const engine::Collider* hitCollider = capHit.collider.get();
    const bool trigger = hitCollider && hitCollider->isTrigger;
    // Fixed geometry blocks a grounded body, and shortly after leaving the ground a movable object
    // blocks too. On the ground an object with a rigidbody leaves the input alone, so it can be
    // pushed.
    if (((!capHit.rigidbody && grounded) || now < airTime + 0.5f) && !trigger) {
      // Against a wall only backing away gets through, and at once.
      inputY = (input.moveY < -deadzone && !proneLookingUp) ? input.moveY : 0.0f;
      // At 0.02 s the blend would be 2.56, clamped to 1, so the smoothed input drops to its new
      // value in one step and the body doesn't keep pressing into the wall.
      InputYLerpSpeed = 128;
    } else {
      plainForward();
    }
  }

  InputXLerpSpeed = swimming ? 3 : InputLerpSpeed;
  if (sprintActive) {
    // Sideways sprint input is all or nothing: 0.3 gives 0 and 0.5 gives 1.
    inputX = Abs(input.moveX) > 0.4f ? engine::Mathf::Sign(input.moveX) : 0.0f;
  } else if (proneLookingUp) {
    inputX = 0;
    inputXSmoothed = 0;
  } else {
    inputX = input.moveX;
  }

  const InputControl* active = InputControl::Instance ? InputControl::Instance.get() : &input;
  // Applied after the other rules so that nothing above can restore the input. The smoothed values
  // still ease down from where they were.
  if (player.restarting || !active->ActiveInput) {
    inputX = 0;
    inputY = 0;
  }

  // Covers a share of the remaining gap: at rate 10 and 0.02 s it goes from 0 to 0.2, then 0.36 on
  // the way to 1. The clamp prevents overshooting on long steps.
  inputXSmoothed += (inputX - inputXSmoothed) * Clamp(dt * InputXLerpSpeed, 0.0f, 1.0f);
  inputYSmoothed += (inputY - inputYSmoothed) * Clamp(dt * InputYLerpSpeed, 0.0f, 1.0f);
}

// Lowers the weapon while swimming under held breath, climbing or carrying, as far as the matching
// option allows.
void FPSRigidBodyWalker::LowerWeapon() {
  if ((holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) || (holdingObject && lowerGunForHold)) {
    hideWeapon = true;
    // hideState marks that the lowering has been handled, so a pending grenade throw or weapon
    // pull is cancelled once on entry and not on each step.
    if (!hideState) {
      FPSPlayer& player = *FPSPlayerComponent;
      PlayerWeapons* slots = player.PlayerWeaponsComponent ? player.PlayerWeaponsComponent.get() : PlayerWeapons::Instance.get();
      if (slots) {
        slots->pullGrenadeState = false;
        slots->grenadeThrownState = false;
        slots->offhandThrowActive = false;
      }
      if (WeaponBehaviorComponent) WeaponBehaviorComponent->CancelWeaponPull(true);
      hideState = true;
    }
  } else {
    hideState = false;
    hideWeapon = false;
  }
}

// Climbs small ledges with three rays: a low one finds the riser, one at maxStepHeight must pass
// freely above it, and one pointing down behind the edge finds the tread. Any failed test leaves
// the body where it is.
void FPSRigidBodyWalker::StepUp(float now) {
  const float radius = capsule->radius;
  stepDist = radius * 1.6f;
  if (crouched) {
    // Puts the last step 0.4 s in the past, which closes the 0.3 s windows for camera smoothing
    // and for staying grounded.
    lastStepTime = now - 0.4f;
    return;
  }
  const Vector3 bottom = CapsuleBottom();
  const Vector3 ahead = engine::Normalized(checkDirection);
  // Without a stick direction there is nowhere to cast the rays.
  if (ahead == Vector3(0)) return;
  if (!Physics::Raycast(bottom + myUpVec * (radius * 0.7f), ahead, stepHit, stepDist, clipMask, kNoTriggers)) return;
  // Movable objects are not stepped onto, and stepDelay keeps two lifts apart.
  if (stepHit.rigidbody || now <= lastStepTime + stepDelay) return;
  const Vector3 upper = bottom + myUpVec * maxStepHeight;
  if (Physics::Raycast(upper, ahead, stepDist, clipMask, kNoTriggers)) return;  // too tall to step onto
  // A riser must be nearly vertical; flatter faces are slopes and are walked up normally.
  if (engine::AngleBetween(stepHit.normal, myUpVec) <= 85) return;
  if (!Physics::Raycast(upper + ahead * stepDist, -myUpVec, stepHit2, maxStepHeight, clipMask, kNoTriggers)) return;
  // The deeper the downward ray goes, the lower the ledge. With maxStepHeight 0.5 and a hit at 0.1
  // the rise is 0.4; at radius 0.4 that exceeds the bound of 0.36, and the body is lifted by 0.2.
  const float rise = maxStepHeight - stepHit2.distance;
  if (rise > radius * 0.9f) {
    myTransform->SetPosition(myTransform->position() + upVec * (rise * 0.5f));
    lastStepTime = now;
  }
}

// Called on every grounded step, but the falling flag lets it act once per landing.
void FPSRigidBodyWalker::Land(float now) {
  if (!falling) return;
  fallingDistance = 0;
  // Starts the pause that must pass before the next jump.
  landStartTime = now;
  const float y = myTransform->position().y;
  // Drops of 2 or less land without sound or camera shake from here.
  if (fallStartLevel - y > 2) {
    if (!inWater && landfx && !landState) {
      PlayAtCamera(landfx);
      FPSPlayer& player = *FPSPlayerComponent;
      if (player.WeaponPivotComponent) player.WeaponPivotComponent->PlayLandAnim();
      landState = true;
    }
    CameraAnim("CamLand");
  }
  // The threshold decides whether there is damage, but the whole drop is charged: with a threshold
  // of 6 and a multiplier of 2, a fall of 8 costs 16. Landing in water costs nothing.
  if (y < fallStartLevel - fallDamageThreshold && !inWater) CalculateFallingDamage(fallStartLevel - y);
  falling = false;
}

// Decides whether the player runs. Button edges set sprintActive, the cancel rules may clear it,
// and canRun, the final answer, goes to BlendSpeeds. Stamina is settled last because it depends on
// that answer.
void FPSRigidBodyWalker::RunMode(float now, float dt) {
  InputControl& input = *InputComponent;
  FPSPlayer& player = *FPSPlayerComponent;
  WeaponBehavior* weapon = WeaponBehaviorComponent.get();
  const float timeScale = Time::timeScale;

  // Strafing alone doesn't count when running is limited to forward.
  const bool runMoving = inputY != 0 || (inputX != 0 && !forwardSprintOnly);
  if (runMoving && input.sprintHold) {
    if (!sprintStartState) {
      sprintStart = now;
      sprintEndState = false;
      sprintStartState = true;
      // sprintEnd is the previous release, so the difference is normally negative and a new press
      // flips the run on or off. Scaling the delay keeps its real length the same in slow motion.
      if (sprintEnd - now < sprintDelay * timeScale) sprintActive = !sprintActive;
    }
  } else if (runMoving) {
    if (!sprintEndState) {
      sprintEnd = now;
      sprintEndState = true;
      sprintStartState = false;
      // A release after a long press ends the run; after a short one the run stays latched.
      if (now - sprintStart > sprintDelay * timeScale) sprintActive = false;
    }
  } else if (!input.sprintHold) {
    sprintActive = false;
  }

  const bool zoomCapable = weapon && weapon->canZoom;
  const bool cancel = (sprintActive && input.fireHold) || (sprintActive && input.zoomHold && zoomCapable) ||
                      (player.zoomed && input.fireHold) ||
                      (inputY <= 0 && inputX != 0 && forwardSprintOnly) ||
                      (input.moveY <= 0 && forwardSprintOnly) || (inputY < 0 && forwardSprintOnly) ||
                      (jumping && jumpCancelsSprint) || swimming || climbing || (weapon && weapon->meleeActive) ||
                      (limitedSprint && staminaForSprintAmt <= 0);
  if (cancel) {
    sprintActive = false;
    // Keeps the resume branch below shut until the delayed call sets the flag again.
    RunAfterFire = false;
    cancelSprint = true;
    // Running resumes by itself: 2 s after a shot, or as soon as nothing cancels it.
    CancelInvoke("RunAfterFireFunc");
    Invoke("RunAfterFireFunc", input.fireHold ? 2.0f : 0.0f);
  } else if (RunAfterFire && input.sprintHold) {
    cancelSprint = false;
    sprintActive = true;
  }

  if (sprintActive && input.reloadPress && !sprintReload && weapon && weapon->CheckForReload()) {
    cancelSprint = true;
    sprintActive = false;
    weapon->CheckForReload();
  }

  // breathFxState makes the gasp play once per exhaustion; the recovery code below re-arms it.
  if (limitedSprint && staminaForSprintAmt <= 0 && !breathFxState && player.catchBreath && catchBreathSound) {
    PlayAtCamera(player.catchBreath);
    breathFxState = true;
  }

  // The cancellation lasts until the sprint is off and the zoom button is up, so aiming doesn't
  // turn back into running.
  if (!sprintActive && !input.zoomHold) cancelSprint = false;

  if (limitedSprint && staminaForSprintAmt <= 0) staminaDepleted = true;

  const bool forwardRun = inputY > 0 && forwardSprintOnly && sprintActive;
  const bool anyRun = !forwardRun && moving && sprintActive && !forwardSprintOnly;
  if ((forwardRun || anyRun) && !crouched && !prone && !cancelSprint && grounded) {
    canRun = true;
    // Running and aiming exclude each other, and running wins here.
    player.zoomed = false;
    sprintStopState = true;
    // Stamina is counted in seconds of running: a value of 5 lasts 5 s.
    if (limitedSprint && staminaForSprintAmt > 0) staminaForSprintAmt -= dt;
  } else {
    if (sprintStopState) {
      // Stamped on the first step without running, so the recovery wait counts from the moment the
      // run stopped.
      sprintStopTime = now;
      sprintStopState = false;
    }
    canRun = false;
    if (limitedSprint) {
      // With the wait enabled, exhausted stamina stays down for sprintRegenTime and then returns
      // in full, while partly used stamina refills by 1 per second. Without it the gradual refill
      // applies in both cases.
      if (sprintRegenWait) {
        if (staminaDepleted) {
          if (now > sprintStopTime + sprintRegenTime) {
            staminaForSprintAmt = staminaForSprint;
            staminaDepleted = false;
            breathFxState = false;
          }
        } else if (staminaForSprintAmt < staminaForSprint) {
          staminaForSprintAmt = engine::Mathf::Min(staminaForSprintAmt + dt, staminaForSprint);
        }
      } else {
        staminaForSprintAmt = engine::Mathf::Min(staminaForSprintAmt + dt, staminaForSprint);
        breathFxState = false;
      }
    }
  }
}

// Moves the base speed and its factors gradually toward their targets, so changes of stance or
// direction don't jerk the body.
void FPSRigidBodyWalker::BlendSpeeds(float dt) {
  if (canRun) Approach(speed, sprintSpeed, 12, dt);
  else Approach(speed, swimming ? swimSpeed : walkSpeed * moveSpeedMult, 16, dt);

  using engine::Mathf::MoveTowards;
  // The factors change by 1 per second and stop exactly at the target, so going from 1 to 0.6
  // takes 0.4 s.
  zoomSpeedAmt = MoveTowards(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1.0f, dt);
  // The slowdown holds while the camera is still below standing height, so the player doesn't get
  // full speed back before having risen.
  crouchSpeedAmt = MoveTowards(crouchSpeedAmt, (crouched || midPos < standingCamHeight) ? crouchSpeedPercentage : 1.0f, dt);
  proneSpeedAmt = MoveTowards(proneSpeedAmt, (prone && midPos < standingCamHeight) ? proneSpeedPercentage : 1.0f, dt);
  speedAmtY = MoveTowards(speedAmtY, inputY >= 0 ? 1.0f : backwardSpeedPercentage, dt);
  // Applies to pure sideways movement; any forward or backward input lifts the strafe penalty.
  speedAmtX = MoveTowards(speedAmtX, (inputX != 0 && inputY == 0) ? strafeSpeedPercentage : 1.0f, dt);
}

void FPSRigidBodyWalker::TestGround(float now) {
  // Reuses capHit, the result of ShapeInput's wall sweep, so that one must have been evaluated
  // before this point.
  const bool hit = Physics::CapsuleCast(p1, p1 + myUpVec * (capsule->radius * 0.8f), capsuleCheckRadius * 0.9f, -myUpVec,
                                        capHit, capsuleCastHeight * 1.2f, clipMask, kNoTriggers);
  // Climbers and swimmers count as grounded, which keeps sprint, speed and height handling running
  // for them.
  if (hit || climbing || swimming) {
    grounded = true;
  } else if (now > lastStepTime + 0.3f) {
    grounded = false;  // a step-up does not un-ground the body
  }
  // The collider can be read only after a hit; ladders have no ground below to ask and use a fixed
  // surface.
  if (hit && !climbing && !inWater && !swimming) SurfaceSound(capHit.collider->gameObject()->tag);
  else if (climbing) SurfaceSound("Dirt");
}

void FPSRigidBodyWalker::TestSlope() {
  const Vector3 pos = myTransform->position();
  // With no ground in reach the previous rayTooSteep stays in force.
  if (!Physics::Raycast(pos, -myUpVec, rayHit, rayCastHeight, clipMask, kNoTriggers)) return;
  SurfaceMaterial(rayHit);
  if (engine::AngleBetween(rayHit.normal, upVec) > static_cast<float>(slopeLimit) && !inWater) {
    // Steep, unless the ground ahead falls away.
    const Vector3 ahead = pos + engine::Normalized(moveDirection) * capsuleCheckRadius;
    // Looks one check radius ahead along the last movement. Ground there at the same height or
    // higher means going up or across, which counts as too steep; lower ground means heading down,
    // which is allowed.
    rayTooSteep = Physics::Raycast(ahead, -myUpVec, hit2, rayCastHeight, clipMask, kNoTriggers) &&
                  hit2.point.y - rayHit.point.y >= 0;
  } else {
    rayTooSteep = false;
  }
}

// Pushes the body toward the wanted horizontal velocity while it has footing or has just lost it,
// and otherwise leaves its momentum alone.
void FPSRigidBodyWalker::ApplyMovement(float now) {
  FPSPlayer& player = *FPSPlayerComponent;
  // A short window of air control after leaving the ground.
  if ((grounded || climbing || swimming || now < airTime + 0.45f) && player.hitPoints > 1 && !player.restarting) {
    // The factors multiply: a speed of 4 with a crouch factor of 0.5 and a strafe factor of 0.8
    // gives 1.6.
    moveDirection =
        myTransform->TransformDirection(Vector3(inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed)) *
        speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
    // Both steepness flags must agree. No push is given then, so the player can't walk up the
    // slope.
    if (capsuleTooSteep && !climbing && !swimming && rayTooSteep) return;
    const float limit = static_cast<float>(maxVelocityChange);
    // Adds just the difference from the velocity sampled at the start of the step, with a cap.
    // Wanting 4 while moving at 1 with a limit of 2 adds 2 now and leaves the rest for later
    // steps.
    velocityChange.x = Clamp(moveDirection.x - velocity.x, -limit, limit);
    velocityChange.z = Clamp(moveDirection.z - velocity.z, -limit, limit);
    velocityChange.y = climbing ? ClimbingVerticalChange() : 0.0f;
    RigidbodyComponent->AddForce(velocityChange, engine::ForceMode::VelocityChange);
  } else if ((player.hitPoints < 1 && !player.isReviving) || player.restarting) {
    if (SmoothMouseLookComponent) SmoothMouseLookComponent->SetEnabled(false);  // the view freezes
  }
}

// The stick takes precedence over the jump and crouch buttons, which move at three quarters of
// climbSpeed. The buttons also write inputY, so code that reads it, such as Tick's moving test,
// sees the climber as moving.
float FPSRigidBodyWalker::ClimbingVerticalChange() {
  const InputControl& input = *InputComponent;
  if (input.moveY > 0.1f) return verticalSpeedAmt;
  if (input.jumpHold) {
    inputY = 1;
    return climbSpeed * 0.75f;
  }
  if (input.crouchHold) {
    inputY = -1;
    return -climbSpeed * 0.75f;
  }
  return 0;
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
  // A multiplier of 0 turns fall damage off. The attacker is null because a fall has no direction
  // to show.
  if (fallDamageMultiplier > 0) FPSPlayerComponent->ApplyDamage(fallDamageMultiplier * fallDistance, nullptr, false);
}

// Run by the delayed call from RunMode; it merely permits resuming, and RunMode still checks the
// button.
void FPSRigidBodyWalker::RunAfterFireFunc() { RunAfterFire = true; }

void FPSRigidBodyWalker::SetFriction(engine::PhysicMaterialCombine combine, float friction) {
  if (!playerPhysicMaterial) return;
  playerPhysicMaterial->frictionCombine = combine;
  playerPhysicMaterial->dynamicFriction = friction;
  playerPhysicMaterial->staticFriction = friction;
  capsule->SetMaterial(playerPhysicMaterial.get());
}

void FPSRigidBodyWalker::PlayAtCamera(const engine::Ref<engine::AudioClip>& clip) const {
  // Played at the camera so the player's own sounds are heard from the listener's place, or at the
  // body when there is no camera.
  const Vector3 at = mainCamTransform ? mainCamTransform->position() : myTransform->position();
  PlayAudioAtPos::PlayClipAt(clip, at, 1, 0, 1, 1, 500);
}

void FPSRigidBodyWalker::CameraAnim(const char* trigger) const {
  engine::Animator* animator = CameraAnimatorComponent.get();
  if (!animator) return;
  // Restores normal playback first, in case the animator was left slowed or stopped.
  animator->speed = 1;
  animator->SetTrigger(trigger);
}

Vector3 FPSRigidBodyWalker::CapsuleBottom() const {
  // The height is used unscaled, so the result fits a body with a scale of 1. A centre at height 1
  // and a capsule 2 tall give 0.
  return myTransform->TransformPoint(capsule->center) - myUpVec * (capsule->height * 0.5f);
}

// Registers members under string names for the engine's reflection. Settings and running state
// stand side by side, and several of the listed values are overwritten by Init or the ticks.
KESTREL_COMPONENT(FPSRigidBodyWalker, Behaviour) {
  t.Field("SmoothMouseLookComponent", &FPSRigidBodyWalker::SmoothMouseLookComponent);
  t.Field("FPSPlayerComponent", &FPSRigidBodyWalker::FPSPlayerComponent);
  t.Field("InputComponent", &FPSRigidBodyWalker::InputComponent);
  t.Field("FootstepsComponent", &FPSRigidBodyWalker::FootstepsComponent);
  t.Field("WeaponBehaviorComponent", &FPSRigidBodyWalker::WeaponBehaviorComponent);
  t.Field("mainObj", &FPSRigidBodyWalker::mainObj);
  t.Field("weaponObj", &FPSRigidBodyWalker::weaponObj);
  t.Field("CameraObj", &FPSRigidBodyWalker::CameraObj);
  t.Field("myTransform", &FPSRigidBodyWalker::myTransform);
  t.Field("mainCamTransform", &FPSRigidBodyWalker::mainCamTransform);
  t.Field("CameraAnimatorComponent", &FPSRigidBodyWalker::CameraAnimatorComponent);
  t.Field("CameraControlComponent", &FPSRigidBodyWalker::CameraControlComponent);
  t.Field("RigidbodyComponent", &FPSRigidBodyWalker::RigidbodyComponent);
  t.Field("capsule", &FPSRigidBodyWalker::capsule);
  t.Field("sphereCol", &FPSRigidBodyWalker::sphereCol);
  t.Field("PlayerCharacterObj", &FPSRigidBodyWalker::PlayerCharacterObj);
  t.Field("PlayerCharacterComponent", &FPSRigidBodyWalker::PlayerCharacterComponent);
  t.Field("playerPhysicMaterial", &FPSRigidBodyWalker::playerPhysicMaterial);

  t.Field("inputX", &FPSRigidBodyWalker::inputX);
  t.Field("inputY", &FPSRigidBodyWalker::inputY);
  t.Field("inputXSmoothed", &FPSRigidBodyWalker::inputXSmoothed);
  t.Field("inputYSmoothed", &FPSRigidBodyWalker::inputYSmoothed);
  t.Field("InputXLerpSpeed", &FPSRigidBodyWalker::InputXLerpSpeed);
  t.Field("InputYLerpSpeed", &FPSRigidBodyWalker::InputYLerpSpeed);
  t.Field("InputLerpSpeed", &FPSRigidBodyWalker::InputLerpSpeed);
  t.Field("checkDirection", &FPSRigidBodyWalker::checkDirection);

  t.Field("walkSpeed", &FPSRigidBodyWalker::walkSpeed);
  t.Field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed);
  t.Field("swimSpeed", &FPSRigidBodyWalker::swimSpeed);
  // Init scales this value by body height, so at run time it differs from the one set up
  // beforehand.
  t.Field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed);
  t.Field("climbSpeed", &FPSRigidBodyWalker::climbSpeed);
  t.Field("moveSpeedMult", &FPSRigidBodyWalker::moveSpeedMult);
  t.Field("limitStrafeSpeed", &FPSRigidBodyWalker::limitStrafeSpeed);
  t.Field("diagonalStrafeAmt", &FPSRigidBodyWalker::diagonalStrafeAmt);
  // In these pairs the Percentage field is the target and the Amt field is the current value that
  // BlendSpeeds moves toward it.
  t.Field("backwardSpeedPercentage", &FPSRigidBodyWalker::backwardSpeedPercentage);
  t.Field("crouchSpeedPercentage", &FPSRigidBodyWalker::crouchSpeedPercentage);
  t.Field("crouchSpeedAmt", &FPSRigidBodyWalker::crouchSpeedAmt);
  t.Field("proneSpeedPercentage", &FPSRigidBodyWalker::proneSpeedPercentage);
  t.Field("proneSpeedAmt", &FPSRigidBodyWalker::proneSpeedAmt);
  t.Field("strafeSpeedPercentage", &FPSRigidBodyWalker::strafeSpeedPercentage);
  t.Field("speedAmtY", &FPSRigidBodyWalker::speedAmtY);
  t.Field("speedAmtX", &FPSRigidBodyWalker::speedAmtX);
  t.Field("zoomSpeed", &FPSRigidBodyWalker::zoomSpeed);
  t.Field("zoomSpeedPercentage", &FPSRigidBodyWalker::zoomSpeedPercentage);
  t.Field("zoomSpeedAmt", &FPSRigidBodyWalker::zoomSpeedAmt);
  t.Field("speed", &FPSRigidBodyWalker::speed);
  t.Field("maxVelocityChange", &FPSRigidBodyWalker::maxVelocityChange);
  t.Field("verticalSpeedLimit", &FPSRigidBodyWalker::verticalSpeedLimit);
  t.Field("moveDirection", &FPSRigidBodyWalker::moveDirection);
  t.Field("velocityChange", &FPSRigidBodyWalker::velocityChange);
  t.Field("velocity", &FPSRigidBodyWalker::velocity);

  t.Field("allowSprinting", &FPSRigidBodyWalker::allowSprinting);
  t.Field("sprintMode", &FPSRigidBodyWalker::sprintMode);
  // Derived from sprintMode in Init, so a value set here beforehand is lost.
  t.Field("sprintDelay", &FPSRigidBodyWalker::sprintDelay);
  t.Field("limitedSprint", &FPSRigidBodyWalker::limitedSprint);
  t.Field("sprintRegenWait", &FPSRigidBodyWalker::sprintRegenWait);
  t.Field("sprintRegenTime", &FPSRigidBodyWalker::sprintRegenTime);
  t.Field("breathFxState", &FPSRigidBodyWalker::breathFxState);
  t.Field("staminaForSprint", &FPSRigidBodyWalker::staminaForSprint);
  // Init fills this from staminaForSprint.
  t.Field("staminaForSprintAmt", &FPSRigidBodyWalker::staminaForSprintAmt);
  t.Field("catchBreathSound", &FPSRigidBodyWalker::catchBreathSound);
  t.Field("staminaDepleted", &FPSRigidBodyWalker::staminaDepleted);
  t.Field("forwardSprintOnly", &FPSRigidBodyWalker::forwardSprintOnly);
  t.Field("sprintReload", &FPSRigidBodyWalker::sprintReload);
  t.Field("jumpCancelsSprint", &FPSRigidBodyWalker::jumpCancelsSprint);
  t.Field("canRun", &FPSRigidBodyWalker::canRun);
  t.Field("sprintActive", &FPSRigidBodyWalker::sprintActive);
  t.Field("sprintBtnState", &FPSRigidBodyWalker::sprintBtnState);
  t.Field("sprintStartTime", &FPSRigidBodyWalker::sprintStartTime);
  t.Field("sprintStart", &FPSRigidBodyWalker::sprintStart);
  t.Field("sprintEnd", &FPSRigidBodyWalker::sprintEnd);
  t.Field("sprintEndState", &FPSRigidBodyWalker::sprintEndState);
  t.Field("sprintStartState", &FPSRigidBodyWalker::sprintStartState);
  t.Field("cancelSprint", &FPSRigidBodyWalker::cancelSprint);
  t.Field("sprintStopTime", &FPSRigidBodyWalker::sprintStopTime);
  t.Field("sprintStopState", &FPSRigidBodyWalker::sprintStopState);
  t.Field("RunAfterFire", &FPSRigidBodyWalker::RunAfterFire);

  t.Field("allowJumping", &FPSRigidBodyWalker::allowJumping);
  t.Field("jumping", &FPSRigidBodyWalker::jumping);
  t.Field("jumpTimer", &FPSRigidBodyWalker::jumpTimer);
  t.Field("jumpfxstate", &FPSRigidBodyWalker::jumpfxstate);
  t.Field("jumpBtn", &FPSRigidBodyWalker::jumpBtn);
  t.Field("landStartTime", &FPSRigidBodyWalker::landStartTime);
  t.Field("antiBunnyHopFactor", &FPSRigidBodyWalker::antiBunnyHopFactor);
  t.Field("airTime", &FPSRigidBodyWalker::airTime);
  t.Field("airTimeState", &FPSRigidBodyWalker::airTimeState);
  t.Field("fallDamageThreshold", &FPSRigidBodyWalker::fallDamageThreshold);
  t.Field("fallDamageMultiplier", &FPSRigidBodyWalker::fallDamageMultiplier);
  t.Field("fallStartLevel", &FPSRigidBodyWalker::fallStartLevel);
  t.Field("fallingDistance", &FPSRigidBodyWalker::fallingDistance);
  t.Field("falling", &FPSRigidBodyWalker::falling);
  t.Field("landfx", &FPSRigidBodyWalker::landfx);
  t.Field("landState", &FPSRigidBodyWalker::landState);

  t.Field("grounded", &FPSRigidBodyWalker::grounded);
  t.Field("rayTooSteep", &FPSRigidBodyWalker::rayTooSteep);
  t.Field("capsuleTooSteep", &FPSRigidBodyWalker::capsuleTooSteep);
  t.Field("slopeLimit", &FPSRigidBodyWalker::slopeLimit);
  t.Field("maxStepHeight", &FPSRigidBodyWalker::maxStepHeight);
  t.Field("stepHeight", &FPSRigidBodyWalker::stepHeight);
  t.Field("stepDelay", &FPSRigidBodyWalker::stepDelay);
  t.Field("lastStepTime", &FPSRigidBodyWalker::lastStepTime);
  t.Field("stepDist", &FPSRigidBodyWalker::stepDist);
  // Holds the camera smoothing that Init captured.
  t.Field("cameraSmoothSpeedAmt", &FPSRigidBodyWalker::cameraSmoothSpeedAmt);
  t.Field("lowerMoveFriction", &FPSRigidBodyWalker::lowerMoveFriction);
  t.Field("frictionState", &FPSRigidBodyWalker::frictionState);
  t.Field("moving", &FPSRigidBodyWalker::moving);
  t.Field("clipMask", &FPSRigidBodyWalker::clipMask);
  t.Field("p1", &FPSRigidBodyWalker::p1);
  t.Field("p2", &FPSRigidBodyWalker::p2);
  t.Field("sweepBase", &FPSRigidBodyWalker::sweepBase);
  t.Field("sweepHeight", &FPSRigidBodyWalker::sweepHeight);
  t.Field("upVec", &FPSRigidBodyWalker::upVec);
  t.Field("myUpVec", &FPSRigidBodyWalker::myUpVec);
  t.Field("lowpos", &FPSRigidBodyWalker::lowpos);

  t.Field("standingCapsuleheight", &FPSRigidBodyWalker::standingCapsuleheight);
  t.Field("crouchingCapsuleHeight", &FPSRigidBodyWalker::crouchingCapsuleHeight);
  t.Field("capsuleCastHeight", &FPSRigidBodyWalker::capsuleCastHeight);
  t.Field("capsuleCastDist", &FPSRigidBodyWalker::capsuleCastDist);
  t.Field("rayCastHeight", &FPSRigidBodyWalker::rayCastHeight);
  t.Field("playerHeightMod", &FPSRigidBodyWalker::playerHeightMod);
  // Recomputed from the capsule radius on each unpaused frame.
  t.Field("capsuleCheckRadius", &FPSRigidBodyWalker::capsuleCheckRadius);
  t.Field("eyeHeight", &FPSRigidBodyWalker::eyeHeight);
  t.Field("standingCamHeight", &FPSRigidBodyWalker::standingCamHeight);
  t.Field("crouchingCamHeight", &FPSRigidBodyWalker::crouchingCamHeight);
  t.Field("proneCamHeight", &FPSRigidBodyWalker::proneCamHeight);
  t.Field("midPos", &FPSRigidBodyWalker::midPos);
  t.Field("camDampSpeed", &FPSRigidBodyWalker::camDampSpeed);

  t.Field("lowerGunForClimb", &FPSRigidBodyWalker::lowerGunForClimb);
  t.Field("lowerGunForSwim", &FPSRigidBodyWalker::lowerGunForSwim);
  t.Field("lowerGunForHold", &FPSRigidBodyWalker::lowerGunForHold);
  t.Field("holdingObject", &FPSRigidBodyWalker::holdingObject);
  t.Field("dropTime", &FPSRigidBodyWalker::dropTime);
  t.Field("hideWeapon", &FPSRigidBodyWalker::hideWeapon);
  // Separate from hideWeapon: this one remembers that the cancelling of throws and pulls has been
  // done.
  t.Field("hideState", &FPSRigidBodyWalker::hideState);
  t.Field("jumpingAnims", &FPSRigidBodyWalker::jumpingAnims);

  t.Field("allowCrouch", &FPSRigidBodyWalker::allowCrouch);
  t.Field("allowProne", &FPSRigidBodyWalker::allowProne);
  t.Field("allowLeaning", &FPSRigidBodyWalker::allowLeaning);
  t.Field("crouched", &FPSRigidBodyWalker::crouched);
  t.Field("crouchRisen", &FPSRigidBodyWalker::crouchRisen);
  t.Field("crouchState", &FPSRigidBodyWalker::crouchState);
  t.Field("lastCrouchTime", &FPSRigidBodyWalker::lastCrouchTime);
  t.Field("crouchDelay", &FPSRigidBodyWalker::crouchDelay);
  t.Field("prone", &FPSRigidBodyWalker::prone);
  t.Field("proneRisen", &FPSRigidBodyWalker::proneRisen);
  t.Field("proneState", &FPSRigidBodyWalker::proneState);
  t.Field("proneMove", &FPSRigidBodyWalker::proneMove);
  t.Field("lastProneTime", &FPSRigidBodyWalker::lastProneTime);
  t.Field("proneDelay", &FPSRigidBodyWalker::proneDelay);

  t.Field("leanDistance", &FPSRigidBodyWalker::leanDistance);
  t.Field("standLeanAmt", &FPSRigidBodyWalker::standLeanAmt);
  t.Field("crouchLeanAmt", &FPSRigidBodyWalker::crouchLeanAmt);
  t.Field("leanFactorAmt", &FPSRigidBodyWalker::leanFactorAmt);
  t.Field("leanObj", &FPSRigidBodyWalker::leanObj);
  t.Field("leanCol", &FPSRigidBodyWalker::leanCol);
  t.Field("leanAmt", &FPSRigidBodyWalker::leanAmt);
  t.Field("leanPos", &FPSRigidBodyWalker::leanPos);
  t.Field("leanVel", &FPSRigidBodyWalker::leanVel);
  t.Field("leanCheckPos", &FPSRigidBodyWalker::leanCheckPos);
  t.Field("leanCheckPos2", &FPSRigidBodyWalker::leanCheckPos2);
  t.Field("leanState", &FPSRigidBodyWalker::leanState);

  t.Field("inWater", &FPSRigidBodyWalker::inWater);
  t.Field("holdingBreath", &FPSRigidBodyWalker::holdingBreath);
  t.Field("belowWater", &FPSRigidBodyWalker::belowWater);
  t.Field("swimming", &FPSRigidBodyWalker::swimming);
  t.Field("canWaterJump", &FPSRigidBodyWalker::canWaterJump);
  t.Field("swimmingVerticalSpeed", &FPSRigidBodyWalker::swimmingVerticalSpeed);
  t.Field("swimStartTime", &FPSRigidBodyWalker::swimStartTime);
  t.Field("diveStartTime", &FPSRigidBodyWalker::diveStartTime);
  t.Field("drowning", &FPSRigidBodyWalker::drowning);
  t.Field("drownStartTime", &FPSRigidBodyWalker::drownStartTime);
  t.Field("holdBreathDuration", &FPSRigidBodyWalker::holdBreathDuration);
  t.Field("drownDamage", &FPSRigidBodyWalker::drownDamage);
  t.Field("climbing", &FPSRigidBodyWalker::climbing);
  t.Field("noClimbingSfx", &FPSRigidBodyWalker::noClimbingSfx);
  t.Field("verticalSpeedAmt", &FPSRigidBodyWalker::verticalSpeedAmt);

  t.Field("playerParented", &FPSRigidBodyWalker::playerParented);
  t.Field("parentState", &FPSRigidBodyWalker::parentState);

  // The string must match the name that RunMode passes to Invoke and CancelInvoke; rename them
  // together.
  t.Method("RunAfterFireFunc", &FPSRigidBodyWalker::RunAfterFireFunc);
}

}  // namespace game
