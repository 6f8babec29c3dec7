/*
 * Turns the held weapon about a pivot each frame: either back towards the centre, or freely with
 * the look input inside a dead zone whose edge passes the turning on to the view. Init must come
 * first, as Tick uses the components it gathers without checking most of them. Tick lets
 * DeadzoneState pick the mode, puts this frame's turn in x and y, and has Limits trim it against
 * the running sums before rotating. The toggles only set flags, which take effect at the next
 * Tick.
 */
#include "game/weapons/WeaponPivot.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Vector3;
using engine::Mathf::DeltaAngle;
using engine::Mathf::Infinity;
using engine::Mathf::SmoothDampAngle;

float WeaponPivot::ClampAngle(float angle, float min, float max) { return CameraControl::ClampAngle(angle, min, max); }

// GunSway is expected on the parent and is used at once, and the player's own references must
// already be filled in, since two of them are copied from there.
void WeaponPivot::Init() {
  myTransform = transform();
  if (engine::Transform* up = myTransform->parent()) GunSwayComponent = up->GetComponent<GunSway>();
  SmoothMouseLookComponent = GunSwayComponent->cameraObj->GetComponent<SmoothMouseLook>();
  playerObj = TempGameManager::Instance->CamObj->GetComponent<CameraControl>()->playerObj;
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
  InputComponent = playerObj->GetComponent<InputControl>();
  PlayerWeaponsComponent = FPSPlayerComponent->PlayerWeaponsComponent;
  IronsightsComponent = FPSPlayerComponent->IronsightsComponent;
  PivotAnimatorComponent = GetComponent<engine::Animator>();
  // Yaw is applied to this transform and pitch to its first child, so that child must exist.
  childTransform = myTransform->GetChild(0);
  // Without a pivot point the weapon turns about this object.
  if (!pivot) pivot = myTransform;
  // Kept as the normal amount, because CentreOrLead sets the live value to 0 while the weapon
  // leads.
  swayAmt = GunSwayComponent->swayAmount;
  if (deadzoneLooking) SmoothMouseLookComponent->dzAiming = true;
}

// The alpha is held in two places, the player's colour and the image, and both must go to 0
// together.
void WeaponPivot::HideCrosshair() {
  FPSPlayer& player = *FPSPlayerComponent;
  player.reticleColor.a = 0;
  if (player.crosshairUiImage) player.crosshairUiImage->color.a = 0;
}

// Settles deadzoneLooking for this frame. The order matters: the button first, then the movement
// states that suspend free aiming, and the zoom last, which can overrule them.
void WeaponPivot::DeadzoneState(float now) {
  if (noDeadzoneAiming || SmoothMouseLookComponent->thirdPerson) {
    deadzoneLooking = false;
    return;
  }
  FPSPlayer& player = *FPSPlayerComponent;
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  Ironsights& sights = *IronsightsComponent;

  // The button does nothing while zoomed. Otherwise it switches free aiming, and on switching off
  // it returns to deadzone zooming if that was the mode before.
  if (InputComponent->deadzonePress && !player.zoomed) {
    if (deadzoneLooking) {
      deadzoneLooking = false;
      if (wasDeadzoneZooming) {
        deadzoneZooming = true;
        HideCrosshair();
      }
    } else {
      deadzoneLooking = true;
      deadzoneZooming = false;
    }
  }

  // Running, crawling and climbing put free aiming aside until they end.
  const float recovered = weapon.recoveryTime + weapon.recoveryTimeAmt + 0.1f;
  // dzSprintState is set only if free aiming was on, so a sprint never turns it on for a player
  // who had it off. It returns 0.1 seconds after recovery: 20 plus 0.4 gives 20.5.
  if (walker.sprintActive) {
    if (deadzoneLooking) {
      dzSprintState = true;
      deadzoneLooking = false;
    }
  } else if (dzSprintState && now > recovered) {
    dzSprintState = false;
    deadzoneLooking = true;
  }
  // Standing up brings free aiming back at once; lying still brings it back only after the
  // recovery time.
  if (walker.prone && walker.moving) {
    if (deadzoneLooking) {
      dzProneState = true;
      deadzoneLooking = false;
    }
  } else if (dzProneState && (!walker.prone || now > recovered)) {
    dzProneState = false;
    deadzoneLooking = true;
  }
  if (walker.climbing) {
    if (deadzoneLooking) {
      dzClimbState = true;
      deadzoneLooking = false;
    }
  } else if (dzClimbState) {
    dzClimbState = false;
    deadzoneLooking = true;
  }

  // In this mode free aiming exists only while zoomed, and only with a wide enough view: with a
  // limit of 30, a zoomFOV of 45 stays free and 20 is centred. It is set anew each frame, whatever
  // the states above decided.
  if (deadzoneZooming) {
    const bool freeAim = player.zoomed && !weapon.zoomIsBlock && weapon.zoomFOV > maxFreeAimFOV;
    deadzoneLooking = freeAim;
    sights.dzAiming = freeAim;
    player.dzAiming = freeAim;
    dzZoomState = true;
    wasDeadzoneZooming = true;
    return;
  }
  sights.dzAiming = false;
  player.dzAiming = false;
  // Here the zoom suspends free aiming and its end restores it.
  if (player.zoomed) {
    if (deadzoneLooking) {
      dzAimState = true;
      deadzoneLooking = false;
    }
  } else {
    // If deadzone zooming ran in the meantime, dzAimState is out of date and is dropped without
    // switching free aiming on.
    if (dzAimState && !dzZoomState) deadzoneLooking = true;
    dzAimState = false;
    dzZoomState = false;
  }
}

// Sets x and y to a smoothed turn for this frame, not to an angle. velocity2 carries the smoothing
// between frames and is shared by both paths.
void WeaponPivot::CentreOrLead(bool zoomed, bool sprinting, float smoothDt) {
  const float dt = Time::deltaTime;
  const InputControl& input = *InputComponent;
  FPSPlayer& player = *FPSPlayerComponent;
  GunSway& sway = *GunSwayComponent;
  if (swayLeadingMode && !SmoothMouseLookComponent->thirdPerson) player.raycastCrosshair = swayLeadingFollowCrosshair;
  if (swayLeadingMode && !zoomed && !sprinting) {
    // The weapon's lead takes the place of the ordinary sway, which would otherwise be added to
    // it.
    sway.swayAmount = 0;
    leadRoll = SmoothDampAngle(leadRoll, input.lookX, inputSmoothDampVel.x, smoothDt, Infinity, dt);
    leadPitch = SmoothDampAngle(leadPitch, -input.lookY, inputSmoothDampVel.y, smoothDt, Infinity, dt);
    // The target is the wanted turn less the present one: with x at 2 and 5 wanted it is 3. The
    // wanted turn mixes the look input with the pull back to the centre.
    x = SmoothDampAngle(x, DeltaAngle(x, input.lookX * swayAmount + rotateAmtNeutral.y * neutralSpeed), velocity2.x,
                        smoothDt, Infinity, dt);
    y = SmoothDampAngle(y, DeltaAngle(y, rotateAmtNeutral.x * neutralSpeed - input.lookY * swayAmount), velocity2.y,
                        smoothDt, Infinity, dt);
    return;
  }
  if (!swayLeadingMode) player.raycastCrosshair = false;
  sway.swayAmount = swayAmt;
  // Off by 10 degrees to one side with a neutralSpeed of 0.1, the target is 1 degree the other
  // way, so the pull weakens as the weapon nears the centre.
  float xTarget = rotateAmtNeutral.y * neutralSpeed;
  // Takes the weapon animation's own swing out of the target, but not while zoomed or in leading
  // mode.
  if (!zoomed && !swayLeadingMode) {
    const Ironsights& sights = *IronsightsComponent;
    const CamAndWeapAnims* anims = sights.CamAndWeapAnimsComponent.get();
    if (anims) xTarget -= anims->weapAngleAnim.x * sights.weapAngleBobAmt.x;
  }
  x = SmoothDampAngle(x, xTarget, velocity2.x, smoothDt, Infinity, dt);
  y = SmoothDampAngle(y, rotateAmtNeutral.x * neutralSpeed, velocity2.y, smoothDt, Infinity, dt);
}

// Takes the turn straight from the look input and scales it by timeScale, so slow motion slows the
// view too. horizontalDelta reports the change to others.
void WeaponPivot::HorizontalLook() {
  SmoothMouseLook& look = *SmoothMouseLookComponent;
  const float before = look.rotationX;
  look.rotationX += InputComponent->lookX * look.sensitivityAmt * Time::timeScale;
  look.horizontalDelta = DeltaAngle(before, look.rotationX);
}

void WeaponPivot::VerticalLook() {
  SmoothMouseLook& look = *SmoothMouseLookComponent;
  look.rotationY += InputComponent->lookY * look.sensitivityAmt * Time::timeScale;
}

// Inside the dead zone the weapon turns; past its edge the rest of the turn moves the view.
void WeaponPivot::Limits() {
  // sumX is the weapon's total yaw and must stay within the limit on either side. With a limit of
  // 10, a sum of 9 and x at 3, x is cut to 1, the sum becomes 10 and the view begins to turn.
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  const float h = weapon.horizontalDZ;
  if (sumX + x > h || sumX + x < -h) {
    const float limit = sumX + x > h ? h : -h;
    x = limit - sumX;
    sumX = limit;
    HorizontalLook();
  } else {
    sumX += x;
  }
  // Pitch grows downwards, so the upper limit is negative: a verticalDZUpper of 15 gives -15. The
  // two limits may differ.
  const float up = -weapon.verticalDZUpper;
  const float down = weapon.verticalDZLower;
  if (sumY + y > down || sumY + y < up) {
    const float limit = sumY + y > down ? down : up;
    y = limit - sumY;
    sumY = limit;
    VerticalLook();
  } else {
    sumY += y;
  }
}

// Runs the whole frame in order. The current weapon is fetched every time because the player may
// have switched, and a frame without time or weapon changes nothing else.
void WeaponPivot::Tick() {
  WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
  const float dt = Time::deltaTime;
  if (Time::timeScale == 0 || dt == 0 || !WeaponBehaviorComponent) return;
  const float smoothDt = Time::smoothDeltaTime;
  const float now = Time::time;

  // 1. Which aiming applies this frame.
  DeadzoneState(now);

  // 2. How far the weapon stands from the centre.
  const float localYaw = myTransform->localEulerAngles().y;
  const float childPitch = childTransform->localEulerAngles().x;
  // Turns an angle of 0 to 360 into the signed turn that leads back to 0: 10 gives -10, and 350
  // gives 10. The pitch below is treated the same way.
  rotateAmtNeutral.y = localYaw < 180 ? -localYaw : 360 - localYaw;
  rotateAmtNeutral.x = childPitch < 180 ? -childPitch : 360 - childPitch;
  // Despite its name this holds the child's pitch, signed: 350 becomes -10.
  cameraParentYaw = DeltaAngle(0, childPitch);

  SmoothMouseLook& look = *SmoothMouseLookComponent;
  GunSway& sway = *GunSwayComponent;
  const FPSPlayer& player = *FPSPlayerComponent;
  const bool freeAim = deadzoneLooking && !WeaponBehaviorComponent->unarmed && !look.thirdPerson;
  if (!freeAim) {
    // 3. Back to the centre (or leading the view); a zoomed view takes over the weapon's aim.
    if (init) {
      // On leaving free aiming into a zoom, the view takes on the weapon's direction, so the aim
      // does not jump while the weapon swings back. The pitch is subtracted because the view's
      // rotationY counts the other way.
      if (player.zoomed) {
        look.rotationY -= cameraParentYaw;
        look.rotationX += DeltaAngle(0, localYaw);
      }
      // init is up only while free aiming runs, so this block is carried out once on leaving it.
      look.dzAiming = false;
      sway.dzAiming = false;
      init = false;
    }
    // Turning about a pivot away from the object's own origin also shifts its position; this small
    // step lets both transforms drift back to zero.
    const float step = 0.005f * smoothDt;
    myTransform->SetLocalPosition(engine::MoveTowards(myTransform->localPosition(), Vector3{0, 0, 0}, step));
    childTransform->SetLocalPosition(engine::MoveTowards(childTransform->localPosition(), Vector3{0, 0, 0}, step));
    CentreOrLead(player.zoomed, FPSWalkerComponent->sprintActive, smoothDt);
  } else {
    // 4. The look input turns the weapon instead of the view.
    if (!init) {
      look.dzAiming = true;
      sway.dzAiming = true;
      // Leading mode may have left the sway at 0, so the normal amount is put back on entry.
      sway.swayAmount = swayAmt;
      init = true;
    }
    engine::touch::TouchControls::SetCursorLocked(true);
    engine::touch::TouchControls::SetCursorVisible(false);
    // Free aiming uses the input unsmoothed. The vertical sign is turned round because positive
    // pitch points down.
    x = InputComponent->lookX * horizontalSpeed;
    y = -InputComponent->lookY * verticalSpeed;
  }

  // 5-6.
  Limits();
  // Both turns use the same centre, read before either is applied. The pitch axis is read after
  // the yaw, so the pitch follows the weapon's new direction.
  const Vector3 centre = pivot->position();
  myTransform->RotateAround(centre, myTransform->up(), x);
  childTransform->RotateAround(centre, myTransform->right(), y);
}

// Like the landing, this plays only if the walker has jumpingAnims on, and does nothing when a
// component is absent.
void WeaponPivot::PlayJumpAnim() {
  if (FPSWalkerComponent && FPSWalkerComponent->jumpingAnims && PivotAnimatorComponent)
    PivotAnimatorComponent->SetTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
  if (FPSWalkerComponent && FPSWalkerComponent->jumpingAnims && PivotAnimatorComponent)
    PivotAnimatorComponent->SetTrigger("WeaponLand");
}

// Switching off also clears the remembered mode, so the deadzone button does not bring it back.
// Switching on drops free aiming until the next DeadzoneState decides by zoom.
void WeaponPivot::ToggleDeadzoneZooming() {
  if (deadzoneZooming) {
    deadzoneZooming = false;
    wasDeadzoneZooming = false;
    return;
  }
  deadzoneZooming = true;
  wasDeadzoneZooming = true;
  HideCrosshair();
  deadzoneLooking = false;
}

// On switching off, the next centring frame restores the sway amount that leading had set to 0.
void WeaponPivot::ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

// Each entry ties a hand-written name to a member, so a renamed member keeps its old string until
// that is changed as well.
KESTREL_COMPONENT(WeaponPivot, Behaviour) {
  t.Field("GunSwayComponent", &WeaponPivot::GunSwayComponent);
  t.Field("FPSPlayerComponent", &WeaponPivot::FPSPlayerComponent);
  t.Field("FPSWalkerComponent", &WeaponPivot::FPSWalkerComponent);
  t.Field("WeaponBehaviorComponent", &WeaponPivot::WeaponBehaviorComponent);
  t.Field("SmoothMouseLookComponent", &WeaponPivot::SmoothMouseLookComponent);
  t.Field("InputComponent", &WeaponPivot::InputComponent);
  t.Field("PlayerWeaponsComponent", &WeaponPivot::PlayerWeaponsComponent);
  t.Field("IronsightsComponent", &WeaponPivot::IronsightsComponent);
  t.Field("playerObj", &WeaponPivot::playerObj);
  t.Field("pivot", &WeaponPivot::pivot);
  t.Field("childTransform", &WeaponPivot::childTransform);
  t.Field("myTransform", &WeaponPivot::myTransform);
  t.Field("PivotAnimatorComponent", &WeaponPivot::PivotAnimatorComponent);
  t.Field("noDeadzoneAiming", &WeaponPivot::noDeadzoneAiming);
  t.Field("deadzoneLooking", &WeaponPivot::deadzoneLooking);
  t.Field("deadzoneZooming", &WeaponPivot::deadzoneZooming);
  t.Field("swayLeadingMode", &WeaponPivot::swayLeadingMode);
  t.Field("swayLeadingFollowCrosshair", &WeaponPivot::swayLeadingFollowCrosshair);
  t.Field("verticalSpeed", &WeaponPivot::verticalSpeed);
  t.Field("horizontalSpeed", &WeaponPivot::horizontalSpeed);
  t.Field("swayAmount", &WeaponPivot::swayAmount);
  t.Field("neutralSpeed", &WeaponPivot::neutralSpeed);
  t.Field("maxFreeAimFOV", &WeaponPivot::maxFreeAimFOV);
  t.Field("animSpeed", &WeaponPivot::animSpeed);
  t.Field("wasDeadzoneZooming", &WeaponPivot::wasDeadzoneZooming);
  t.Field("init", &WeaponPivot::init);
  t.Field("dzSprintState", &WeaponPivot::dzSprintState);
  t.Field("dzProneState", &WeaponPivot::dzProneState);
  t.Field("dzClimbState", &WeaponPivot::dzClimbState);
  t.Field("dzAimState", &WeaponPivot::dzAimState);
  t.Field("dzZoomState", &WeaponPivot::dzZoomState);
  t.Field("cameraParentYaw", &WeaponPivot::cameraParentYaw);
  t.Field("velocity3", &WeaponPivot::velocity3);
  t.Field("y", &WeaponPivot::y);
  t.Field("yTarg", &WeaponPivot::yTarg);
  t.Field("sumY", &WeaponPivot::sumY);
  t.Field("x", &WeaponPivot::x);
  t.Field("xTarg", &WeaponPivot::xTarg);
  t.Field("sumX", &WeaponPivot::sumX);
  t.Field("swayAmt", &WeaponPivot::swayAmt);
  t.Field("leadRoll", &WeaponPivot::leadRoll);
  t.Field("leadPitch", &WeaponPivot::leadPitch);
  t.Field("rotateAmtNeutral", &WeaponPivot::rotateAmtNeutral);
  t.Field("mouseOffsetTarg", &WeaponPivot::mouseOffsetTarg);
  t.Field("animOffsetTarg", &WeaponPivot::animOffsetTarg);
  t.Field("velocity2", &WeaponPivot::velocity2);
  t.Field("inputSmoothDampVel", &WeaponPivot::inputSmoothDampVel);
  t.Method("HorizontalLook", &WeaponPivot::HorizontalLook);
  t.Method("VerticalLook", &WeaponPivot::VerticalLook);
  t.Method("PlayJumpAnim", &WeaponPivot::PlayJumpAnim);
  t.Method("PlayLandAnim", &WeaponPivot::PlayLandAnim);
  t.Method("ToggleDeadzoneZooming", &WeaponPivot::ToggleDeadzoneZooming);
  t.Method("ToggleSwayLeadingMode", &WeaponPivot::ToggleSwayLeadingMode);
}

}  // namespace game
