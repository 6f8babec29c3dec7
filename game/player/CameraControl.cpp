/*
 * Places the player's view each frame, in first person or on a third-person orbit. Init caches the
 * components that Tick and its steps dereference, so it has to run first. Tick settles which mode
 * is active, smooths the body's position into camPos and passes it to ThirdPersonStep or
 * FirstPersonStep, then LandingDip works out the weapon's drop. thirdPersonActive is the mode
 * wanted, while tpState records which step ran last, so each step does its hand-over once when the
 * two differ.
 */
#include "game/player/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

engine::Ref<CameraControl> CameraControl::Instance;

KESTREL_STATICS(CameraControl) { CameraControl::Instance = nullptr; }

// fmod does not wrap negative angles or bring 350 round to -10. With limits -25 and 85, 370 gives
// 10, -370 gives -10 and 350 gives 85.
float CameraControl::ClampAngle(float angle, float min, float max) {
  return Clamp(std::fmod(angle, 360.0f), min, max);
}

bool CameraControl::Zoomed() const { return FPSPlayerComponent->zoomed; }

// Needs playerObj to be set and TempGameManager to have its instance and CamObj, since they are
// dereferenced at once. The weapons root is settled before GunSway and PlayerWeapons are looked up
// on it.
void CameraControl::Init() {
  Instance = this;
  myTransform = transform();
  playerObjTransform = playerObj->transform();
  mainCameraTransform = TempGameManager::Instance->CamObj->transform();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  // The player's own weapons root wins; a player without one keeps the rig's.
  if (FPSPlayerComponent->weaponObj) weaponObj = FPSPlayerComponent->weaponObj;
  // The look and the bob offsets live on the parent pivot. Both view steps dereference that parent
  // as well, so the rig has to hang under one before Tick runs.
  if (Transform* pivot = myTransform->parent()) {
    MouseLookComponent = pivot->gameObject()->GetComponent<SmoothMouseLook>();
    CamAndWeapAnimsComponent = pivot->gameObject()->GetComponent<CamAndWeapAnims>();
  }
  GunSwayComponent = weaponObj->GetComponent<GunSway>();
  PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
  FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
  IronsightsComponent = playerObj->GetComponent<Ironsights>();
  InputComponent = playerObj->GetComponent<InputControl>();
  AnimatorComponent = GetComponent<engine::Animator>();
  // offsetAmt is the working copy that the mode switch blends away and back; offset keeps the
  // configured values to return to.
  offsetAmt = offset;
  currentDistance = 0;
  zoomDistance = 0;
}

void CameraControl::Tick() {
  const float now = Time::time;
  const float dt = Time::deltaTime;
  const float smoothDt = Time::smoothDeltaTime;
  // Skips the view while time stands still: ThirdPersonStep divides by the time scale, and the
  // smoothing needs a positive step.
  if (Time::timeScale > 0 && dt > 0 && smoothDt > 0 && now > 0) {
    // Read again each tick because the weapon in hand can change between frames.
    CurrentWeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    WeaponBehavior& weapon = *CurrentWeaponBehaviorComponent;
    InputControl& input = *InputComponent;
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;

    // Toggling the view: a press enters third person, a tap in third person starts the way back,
    // holding the toggle orbits the camera freely.
    if (allowThirdPerson) {
      if (input.toggleCameraDown) {
        // A press arms the tap by clearing tpPressState. If the same press has just entered third
        // person, the flag is set again, so releasing the button does not start the way back.
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
          thirdPersonActive = true;
          tpPressState = true;
        }
      }
      if (!input.toggleCameraHold) {
        // The tap window is 30 frames long, not a fixed time: at 60 frames per second a release
        // within 0.5 s of the press counts. Setting tpPressState below makes each press count once
        // at most.
        if (now < tpPressTime + 30 * dt && !tpPressState) {
          if (!thirdPersonActive) {
            thirdPersonActive = true;
          } else if (allowFirstPerson && !tpSwitching) {
            tpSwitching = true;
          }
        }
        rotating = false;
        // An orbit during which the player stood still leaves no yaw to take back from the pivot,
        // so the mark is dropped.
        if (idleRotating) rotated = false;
        tpPressState = true;
      } else if (now > tpPressTime + 0.2f && !Zoomed()) {
        // Holding for more than 0.2 s starts the free orbit, but not while zoomed.
        rotating = true;
      }
    }

    // Scopes are looked through in first person.
    if (weapon.fpZoomForTp) {
      // Waits until the weapon is ready after a switch before going to first person. tpScopeState
      // remembers that the zoom caused the change, so only then does ending the zoom bring third
      // person back; a player who was already in first person stays there.
      if (thirdPersonActive && Zoomed() && now > PlayerWeaponsComponent->switchTime + weapon.readyTimeAmt) {
        thirdPersonActive = false;
        tpScopeState = true;
      }
      if (tpScopeState && !Zoomed()) {
        thirdPersonActive = true;
        tpScopeState = false;
      }
    } else {
      tpScopeState = false;
    }

    // Once the camera animation has practically ended, its last angles are cleared; otherwise
    // FirstPersonStep would go on adding them every frame.
    if (AnimatorComponent && AnimatorComponent->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.99f) {
      CameraAnglesAnim = Vector3{0, 0, 0};
    }

    targetPos = playerObjTransform->position();
    // Leaning moves the viewpoint sideways in first person only; the orbit stays centred on the
    // body.
    if (!thirdPersonActive) targetPos += playerObjTransform->right() * walker.leanPos;

    // No lag right after a teleport; a body carried by something else follows almost rigidly.
    if (now < movingTime + 0.75f) {
      lerpSpeedAmt = 0;
    } else {
      const Transform* bodyParent = playerObjTransform->parent();
      // Where the body normally hangs depends on removeBlueprintRoot: under nothing, or under the
      // walker's mainObj. Any other parent counts as being carried.
      const bool normalPlace = FPSPlayerComponent->removeBlueprintRoot
                                   ? bodyParent == nullptr
                                   : (walker.mainObj && bodyParent == walker.mainObj->transform());
      // The smoothing time changes by at most dt per tick, so after a teleport it grows from 0 to
      // the default 0.075 over 0.075 s instead of jumping.
      lerpSpeedAmt = engine::Mathf::MoveTowards(lerpSpeedAmt, normalPlace ? camSmoothSpeed : 0.01f, dt);
    }

    // Body position and eye height are smoothed apart, each with its own velocity, so the height
    // can follow at the walker's camDampSpeed. The velocities carry over between ticks and must
    // not be shared.
    tempLerpPos = engine::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, engine::Mathf::Infinity, smoothDt);
    dampOrg = engine::Mathf::SmoothDamp(dampOrg, walker.midPos, dampVelocity, walker.camDampSpeed,
                                        engine::Mathf::Infinity, smoothDt);

    // The stance shift is a fraction of the current shoulder height and is used by the
    // third-person view only. With offsetAmt.y at 1, crouched walking raises the camera by 0.5,
    // lying prone lowers it by 0.7 and zooming while swimming lowers it by 0.3.
    if (walker.crouched && walker.moving) {
      stancePos = offsetAmt.y * 0.5f;
    } else if (walker.prone) {
      stancePos = offsetAmt.y * -0.7f;
    } else if (walker.swimming && Zoomed()) {
      stancePos = offsetAmt.y * -0.3f;
    } else {
      stancePos = 0;
    }
    // Closes a share of the gap per tick, 8% at a dt of 0.02. The clamp keeps a long frame from
    // overshooting.
    stancePosAmt = Lerp(stancePosAmt, stancePos, Clamp01(4 * dt));

    // The orbit starts from the body's own position, without eye height or bob. First person adds
    // the bob sideways along the body's right and the eye height along world y.
    if (thirdPersonActive) {
      camPos = tempLerpPos + playerObjTransform->up() * stancePosAmt;
    } else {
      const CamAndWeapAnims& anims = *CamAndWeapAnimsComponent;
      const Ironsights& sights = *IronsightsComponent;
      camPos = tempLerpPos + playerObjTransform->right() * (anims.camPosAnim.x * sights.camPositionBobAmt.x);
      camPos.y += dampOrg + anims.camPosAnim.y * sights.camPositionBobAmt.y;
    }

    if (thirdPersonActive) {
      ThirdPersonStep(now, dt, smoothDt);
    } else {
      FirstPersonStep(now, dt);
    }
  }
  // Stands outside the time check, so the weapon drop is refreshed on every tick; with a dt of 0
  // the dip simply keeps its value.
  LandingDip(now, dt);
}

// Builds the camera position from a direction and the sum of two distances: smoothedDistance eases
// towards the wanted zoom, and currentDistance is the zero or negative correction for obstacles.
// The result goes to the camera alone while the player idles or orbits, and to the pivot
// otherwise.
void CameraControl::ThirdPersonStep(float now, float dt, float smoothDt) {
  WeaponBehavior& weapon = *CurrentWeaponBehaviorComponent;
  InputControl& input = *InputComponent;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  SmoothMouseLook& look = *MouseLookComponent;
  Transform& pivot = *myTransform->parent();
  Transform& camera = *mainCameraTransform;
  const Vector3 bodyUp = playerObjTransform->up();

  // First tick in this mode: the look and the orbit start from the pivot's present heading, so the
  // view does not turn. The distance starts close, at 0.65 - 0.2 = 0.45 or 0.3 when sprinting, and
  // eases out towards 65% of maxZoom, 6.5 by default.
  if (!tpState) {
    look.playerMovedTime = now;
    look.rotationX = pivot.eulerAngles().y;
    camRotation = pivot.rotation();
    currentDistance = 0;
    smoothedDistance = tpModeSwitchZoomDist - (walker.sprintActive ? 0.35f : 0.2f);
    zoomDistance = maxZoom * 0.65f;
    GunSwayComponent->SetEnabled(false);
    tpState = true;
  }

  // Takes the camera's rotation as it stands before this step changes it.
  weaponObj->transform()->SetRotation(camera.rotation());
  look.thirdPerson = true;

  // Recoil is added before the clamp, so a kick cannot push the orbit past its vertical limits.
  vertical = Clamp(std::fmod(look.rotationY + look.recoilY, 360.0f), verticalMin, verticalMax);
  horizontal = std::fmod(look.rotationX, 360.0f);
  smoothedDistance = Lerp(smoothedDistance, zoomDistance, Clamp01(9 * smoothDt));
  // The orbit centre, from which the line of sight is tested, lies a quarter higher above camPos
  // than the shoulder offset.
  targetPos2 = camPos + bodyUp * offsetAmt.y * 1.25f;
  // The step is 0.35 at a smoothDt of 1/60 and normal speed. Dividing by the time scale enlarges
  // it in slow motion, so turning the view does not become sluggish.
  camRotation = engine::Slerp(camRotation, engine::Euler(-vertical, horizontal, 0),
                              smoothDt * 0.35f * 60 / Time::timeScale);
  // The sideways part is divided by the distance because the direction is multiplied by it later:
  // an offset of 0.5 at distance 5 gives -0.1 here and -0.5 in the end, whatever the zoom. At
  // distance 0 the last direction is kept, which avoids the division by zero.
  if (smoothedDistance != 0) direction = camRotation * Vector3{-offsetAmt.x / smoothedDistance, 0, -1};

  const float offsetStep = Clamp01(6 * smoothDt);
  // On the way back to first person the shoulder offset fades out, the height moves to
  // fpZoomHeadHeight and the camera closes in on 0.65.
  if (tpSwitching) {
    offsetAmt.x = Lerp(offsetAmt.x, 0, offsetStep);
    offsetAmt.y = Lerp(offsetAmt.y, fpZoomHeadHeight, offsetStep);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = engine::Mathf::SmoothDamp(currentDistance, 0, distanceVelocity, 0.075f,
                                                engine::Mathf::Infinity, dt);
    // An eased distance only creeps towards its target, so the switch is made 0.2 before it, below
    // 0.85 by default. Clearing thirdPersonActive sends the next tick to FirstPersonStep, which
    // finds tpState still set and takes over the view.
    if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
      currentDistance = smoothedDistance = targetDistance = zoomDistance = 0;
      if (PlayerCharacterComponent) PlayerCharacterComponent->tpswitchTime = now;
      targetPos2 = camPos + bodyUp * offsetAmt.y * (walker.capsule->height * 0.5f);
      thirdPersonActive = false;
      tpSwitching = false;
    }
  } else {
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    currentDistance = engine::Mathf::SmoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f,
                                                engine::Mathf::Infinity, dt);
    // Limits how far the camera may lag behind a pull-in, so an obstacle is answered at once to
    // within 0.5. Moving out again stays smooth, because the cap only works from above.
    currentDistance = std::min(currentDistance, targetDistance + 0.5f);
    offsetAmt.x = Lerp(offsetAmt.x, offset.x, offsetStep);
    offsetAmt.y = Lerp(offsetAmt.y, offset.y, offsetStep);
    if (Zoomed()) {
      // The distance is remembered once per zoom, before minZoom can replace it, and put back when
      // the zoom ends.
      if (!zoomState) {
        previousZoomDist = zoomDistance;
        zoomState = true;
      }
      // The camera closes in only when the weapon is ready after a switch and has no
      // meleeSwingDelay.
      if (now > PlayerWeaponsComponent->switchTime + weapon.readyTimeAmt && weapon.meleeSwingDelay == 0) {
        zoomDistance = minZoom;
      }
    } else {
      if (zoomState) {
        zoomDistance = previousZoomDist;
        zoomState = false;
      }
      if (rotating) {
        // Scrolling changes the distance only during a held orbit. An axis value of 0.1 brings the
        // camera 0.5 closer, within minZoom and maxZoom.
        zoomDistance = Clamp(zoomDistance + engine::touch::TouchControls::GetAxis("Mouse Scroll Wheel") * -5,
                             minZoom, maxZoom);
      }
    }
  }

  const float d = currentDistance + smoothedDistance;
  const Vector3 p = camPos + direction * d + bodyUp * offsetAmt.y;
  const bool moveInput = input.moveX != 0 || input.moveY != 0;
  // Idle means nothing asks for the body to follow the view: no movement, attack, throw or zoom,
  // and at least 0.1 s since the weapon's releaseTimer.
  const bool idle = !rotating && !moveInput && !input.fireHold && !input.grenadeHold && !input.meleePress &&
                    now >= weapon.releaseTimer + 0.1f && !PlayerWeaponsComponent->offhandThrowActive &&
                    !constantLooking && !Zoomed();
  if (idle || rotating) {
    // angleState is true while the pivot carries the view. On leaving that state the pivot takes
    // the camera's rotation once and is then left alone, while the camera circles by itself.
    if (angleState) {
      pivot.SetRotation(camera.rotation());
      angleState = false;
    }
    if (rotating && moveInput) {
      // Moving during a held orbit marks the yaw as borrowed, so that afterwards the look returns
      // to the pivot's heading instead of keeping the orbit's.
      rotated = true;
      idleRotating = false;
    } else {
      idleRotating = true;
    }
    camera.SetRotation(camRotation);
    camera.SetPosition(p);
  } else {
    // Back to the pivot carrying the view: the camera is lined up with it once, before the pivot
    // is moved below. From then on only the pivot is set.
    if (!angleState) {
      if (rotated) {
        look.rotationX = pivot.eulerAngles().y;
        rotated = false;
      }
      camera.SetPosition(pivot.position());
      camera.SetRotation(pivot.rotation());
      angleState = true;
    }
    idleRotating = false;
    pivot.SetRotation(camRotation);
    pivot.SetPosition(p);
  }

  // These values also feed the first-person roll, so standing still leaves no remainder of them.
  if (!walker.moving) {
    IronsightsComponent->side = 0;
    IronsightsComponent->raise = 0;
  }
}

// Puts pivot and camera at camPos, then builds the tilt of the rig from the bob, the camera
// animation, leaning, strafing and looking.
void CameraControl::FirstPersonStep(float now, float dt) {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  Ironsights& sights = *IronsightsComponent;
  SmoothMouseLook& look = *MouseLookComponent;
  Transform& pivot = *myTransform->parent();
  Transform& camera = *mainCameraTransform;

  // Back from third person: the look takes over the orbit's view.
  if (tpState) {
    look.playerMovedTime = now;
    // The look is off while the pivot is turned and is then reset to the same two angles, so both
    // agree on the view and it does not jump.
    look.SetEnabled(false);
    pivot.SetRotation(engine::Euler(-vertical, horizontal, 0));
    camera.SetRotation(pivot.rotation());
    look.SetEnabled(true);
    look.ResetLook(horizontal, vertical);
    GunSwayComponent->SetEnabled(true);
    GunSwayComponent->localSide = 0;
    GunSwayComponent->localRaise = 0;
    tpState = false;
  }

  pivot.SetPosition(camPos);
  camera.SetPosition(camPos);
  look.thirdPerson = false;

  // For the first second of a level the tilt returns very fast: at a dt of 0.02 the step is 0.64
  // of the way.
  if (Time::timeSinceLevelLoad < 1) {
    returnSpeedAmt = 32;
  } else {
    returnSpeedAmt = viewUnderwater ? sights.rollReturnSpeedSwim : sights.rollReturnSpeed;
  }

  const float timeScale = Time::timeScale;
  // The factors are negative and the roll subtracts them, so looking tilts the opposite way to
  // strafing for equal signs. When sprinting, the look roll exists only in slow motion: 0 at
  // normal speed and -750 times btLookRoll at a time scale of 0.25. When walking, being underwater
  // comes before slow motion.
  if (walker.sprintActive) {
    rollAmt = sights.sprintStrafeRoll;
    lookRollAmt = (1 - timeScale) * -1000 * sights.btLookRoll;
  } else {
    rollAmt = sights.walkStrafeRoll;
    if (viewUnderwater) {
      lookRollAmt = sights.swimLookRoll * -100;
    } else if (timeScale < 1) {
      lookRollAmt = (1 - timeScale) * -500 * sights.btLookRoll;
    } else {
      lookRollAmt = sights.lookRoll * -100;
    }
  }

  // This rotation is overwritten at the end of the method, so it counts only through the camera
  // angles read in between. The order of the three must stay.
  myTransform->SetLocalRotation(engine::Slerp(myTransform->localRotation(), engine::kIdentity, dt * returnSpeedAmt));
  // Scales per-frame angles to a rate of 75 frames per second: 1 at a dt of 1/75, 1.5 at 0.02.
  deltaAmt = Clamp(dt, 0.0f, 1.0f) * 75;

  const Vector3 e = camera.localEulerAngles();
  const Vector3 a = CamAndWeapAnimsComponent->camAngleAnim;
  const Vector3 b = sights.camAngleBobAmt;
  const Vector3 c = CameraAnglesAnim;
  const float tr = dt * returnSpeedAmt;
  // The bob axes are crossed: the animation's y drives pitch and its x drives yaw, while the
  // camera animation's angles keep their own axes.
  const float pitch = e.x - a.y * b.y * deltaAmt + deltaAmt * c.x;
  const float yaw = e.y - a.x * b.x * deltaAmt + deltaAmt * c.y;
  const float roll = e.z - a.z * b.z * deltaAmt + deltaAmt * c.z - 3 * walker.leanAmt * tr -
                     walker.inputX * rollAmt * tr - sights.side * lookRollAmt * tr;
  tempCamAngles = engine::Euler(pitch, yaw, roll);
  myTransform->SetLocalRotation(tempCamAngles);
}

// landState is set on the first grounded tick, which starts the dip. It is cleared only when the
// player is in the air and the dip is over, so a quick hop cannot restart it halfway.
void CameraControl::LandingDip(float now, float dt) {
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  if (walker.fallingDistance < 1.25f && !walker.jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && now > landStartTime + landTime) {
    landState = false;
  }

  if (now < landStartTime + landTime) {
    // The step is capped at 0.1 s so that a single long frame cannot throw the weapon far down.
    // With the defaults the value sinks for 0.175 s to about -0.175 and rises again for as long.
    const float step = landAmt * std::min(dt, 0.1f);
    if (now < landStartTime + landTime * 0.5f) {
      landValue -= step;
    } else {
      landValue += step;
    }
  } else {
    // Uneven frames make the way down and up differ slightly; the reset removes that remainder.
    landValue = 0;
  }

  // At the lowest point this is about -0.0525, or -0.0175 when zoomed, so aiming is disturbed
  // less. It is withheld for the same 0.75 s after movingTime in which the position follows
  // without lag.
  gunDown = landValue * (Zoomed() ? 0.1f : 0.3f);
  IronsightsComponent->jumpAmt = now > movingTime + 0.75f ? gunDown : 0;
}

// The cast is as long as the wanted zoom, and only its first hit is looked at; things tagged
// Usable or NoHitMark do not pull the camera in. With a zoom of 6.5 and a hit at 3, the result is
// 3 - 6.5 - 0.5 = -4, which leaves the camera at 2.5, half a unit in front of the hit.
float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 dir) {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(target, sphereSizeTpCol, dir, hit, zoomDistance, clipMask)) return 0;
  const engine::GameObject* struck = hit.collider->gameObject();
  if (struck->CompareTag("Usable") || struck->CompareTag("NoHitMark")) return 0;
  return hit.distance - zoomDistance + rayTestPadding;
}

// Running state is registered alongside the settings, and no methods are.
KESTREL_COMPONENT(CameraControl, Behaviour) {
  t.Field("gun", &CameraControl::gun);
  t.Field("playerObj", &CameraControl::playerObj);
  t.Field("weaponObj", &CameraControl::weaponObj);
  t.Field("myTransform", &CameraControl::myTransform);
  t.Field("FPSWalkerComponent", &CameraControl::FPSWalkerComponent);
  t.Field("IronsightsComponent", &CameraControl::IronsightsComponent);
  t.Field("MouseLookComponent", &CameraControl::MouseLookComponent);
  t.Field("FPSPlayerComponent", &CameraControl::FPSPlayerComponent);
  t.Field("InputComponent", &CameraControl::InputComponent);
  t.Field("GunSwayComponent", &CameraControl::GunSwayComponent);
  t.Field("CamAndWeapAnimsComponent", &CameraControl::CamAndWeapAnimsComponent);
  t.Field("AnimatorComponent", &CameraControl::AnimatorComponent);
  t.Field("PlayerWeaponsComponent", &CameraControl::PlayerWeaponsComponent);
  t.Field("CurrentWeaponBehaviorComponent", &CameraControl::CurrentWeaponBehaviorComponent);
  t.Field("PlayerCharacterObj", &CameraControl::PlayerCharacterObj);
  t.Field("PlayerCharacterComponent", &CameraControl::PlayerCharacterComponent);
  t.Field("constantLooking", &CameraControl::constantLooking);
  t.Field("CameraAnglesAnim", &CameraControl::CameraAnglesAnim);
  t.Field("tempCamAngles", &CameraControl::tempCamAngles);
  t.Field("deltaAmt", &CameraControl::deltaAmt);
  t.Field("returnSpeedAmt", &CameraControl::returnSpeedAmt);
  t.Field("landState", &CameraControl::landState);
  t.Field("landStartTime", &CameraControl::landStartTime);
  t.Field("landTime", &CameraControl::landTime);
  t.Field("landAmt", &CameraControl::landAmt);
  t.Field("landValue", &CameraControl::landValue);
  t.Field("gunDown", &CameraControl::gunDown);
  t.Field("allowThirdPerson", &CameraControl::allowThirdPerson);
  t.Field("allowFirstPerson", &CameraControl::allowFirstPerson);
  t.Field("thirdPersonActive", &CameraControl::thirdPersonActive);
  t.Field("dampVel", &CameraControl::dampVel);
  t.Field("camSmoothSpeed", &CameraControl::camSmoothSpeed);
  t.Field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt);
  t.Field("playerObjTransform", &CameraControl::playerObjTransform);
  t.Field("mainCameraTransform", &CameraControl::mainCameraTransform);
  t.Field("movingTime", &CameraControl::movingTime);
  t.Field("targetPos", &CameraControl::targetPos);
  t.Field("targetPos2", &CameraControl::targetPos2);
  t.Field("camPos", &CameraControl::camPos);
  t.Field("tempLerpPos", &CameraControl::tempLerpPos);
  t.Field("rollAmt", &CameraControl::rollAmt);
  t.Field("lookRollAmt", &CameraControl::lookRollAmt);
  t.Field("offset", &CameraControl::offset);
  t.Field("offsetAmt", &CameraControl::offsetAmt);
  t.Field("minZoom", &CameraControl::minZoom);
  t.Field("maxZoom", &CameraControl::maxZoom);
  t.Field("vertical", &CameraControl::vertical);
  t.Field("horizontal", &CameraControl::horizontal);
  t.Field("verticalMin", &CameraControl::verticalMin);
  t.Field("verticalMax", &CameraControl::verticalMax);
  t.Field("angleState", &CameraControl::angleState);
  t.Field("tpState", &CameraControl::tpState);
  t.Field("tpPressTime", &CameraControl::tpPressTime);
  t.Field("tpPressState", &CameraControl::tpPressState);
  t.Field("rotating", &CameraControl::rotating);
  t.Field("idleRotating", &CameraControl::idleRotating);
  t.Field("rotated", &CameraControl::rotated);
  t.Field("zoomDistance", &CameraControl::zoomDistance);
  t.Field("previousZoomDist", &CameraControl::previousZoomDist);
  t.Field("zoomState", &CameraControl::zoomState);
  t.Field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol);
  t.Field("rayTestPadding", &CameraControl::rayTestPadding);
  t.Field("smoothedDistance", &CameraControl::smoothedDistance);
  t.Field("targetDistance", &CameraControl::targetDistance);
  t.Field("currentDistance", &CameraControl::currentDistance);
  t.Field("direction", &CameraControl::direction);
  t.Field("camRotation", &CameraControl::camRotation);
  t.Field("tpSwitching", &CameraControl::tpSwitching);
  t.Field("tpScopeState", &CameraControl::tpScopeState);
  t.Field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight);
  t.Field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist);
  t.Field("distanceVelocity", &CameraControl::distanceVelocity);
  t.Field("dampVelocity", &CameraControl::dampVelocity);
  t.Field("dampOrg", &CameraControl::dampOrg);
  t.Field("stancePos", &CameraControl::stancePos);
  t.Field("stancePosAmt", &CameraControl::stancePosAmt);
  t.Field("viewUnderwater", &CameraControl::viewUnderwater);
  t.Field("clipMask", &CameraControl::clipMask);
}

}  // namespace game
