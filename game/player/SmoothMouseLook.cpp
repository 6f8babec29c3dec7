/*
 * Adds the look input to a yaw and a pitch, limits them and turns the pivot toward the result.
 * Init takes the base rotation from the player body, and Tick puts yaw and pitch on top of it.
 * Recoil is held apart in recoilX and recoilY and added only when the rotation is built, so
 * whoever writes those fields can change it without touching the player's own aim. ResetLook
 * replaces the angles but does not turn the pivot; the next running Tick outside third person
 * does.
 */
#include "game/player/SmoothMouseLook.h"

#include "engine/core/Mathf.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"

namespace game {

using engine::Time;
using engine::touch::TouchControls;

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  return CameraControl::ClampAngle(angle, min, max);
}

void SmoothMouseLook::Init() {
  // The game manager, its player camera and that camera's player object must exist before this
  // call.
  playerObj = TempGameManager::Instance->CamObj->GetComponent<CameraControl>()->playerObj;
  InputComponent = playerObj->GetComponent<InputControl>();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  // Keeps the physics from turning the pivot, whose rotation is written by Tick.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
  myTransform = transform();
  // The view starts where the player body faces. The level set-up turns the body to the level's
  // start pose after taking it out of the rig, so the rig root (this pivot's parent) no longer
  // shows it; and the walker turns the body back to the view every frame.
  const engine::Vector3 e = playerObj->transform()->eulerAngles();
  // Only pitch and yaw are taken, so a rolled body does not tilt the view.
  originalRotation = engine::Euler(e.x, e.y, 0);
  sensitivityAmt = sensitivity;
  TouchControls::SetCursorVisible(false);
}

void SmoothMouseLook::Tick() {
  const float timeScale = Time::timeScale;
  // Paused: give the cursor back.
  if (timeScale <= 0 || Time::smoothDeltaTime <= 0) {
    TouchControls::SetCursorLocked(false);
    TouchControls::SetCursorVisible(true);
    return;
  }
  TouchControls::SetCursorLocked(true);
  TouchControls::SetCursorVisible(false);
  // Taken before input, folded recoil and the limits, so horizontalDelta covers all three.
  const float oldYaw = rotationX;

  const InputControl& input = *InputComponent;
  const float stepX = input.lookX * sensitivityAmt * timeScale;
  const float stepY = input.lookY * sensitivityAmt * timeScale;
  // While dzAiming is set the look input is dropped, but recoil, limits and the rotation below
  // still run.
  if (!dzAiming) {
    rotationX += stepX;
    rotationY += invertVerticalLook ? -stepY : stepY;
  }

  // Recoil larger than the room left before the limit is folded into the view at once; kept
  // apart, the clamp below would pull the view back by it.
  if (recoilY > maximumY - rotationY) {
    rotationY += recoilY;
    recoilY = 0;
  }
  if (recoilX > maximumX - rotationX) {
    rotationX += recoilX;
    recoilX = 0;
  }

  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  // The limits are shifted by the recoil so that the sum of pitch and recoil keeps to them: with
  // limits of -85 and 85 and recoilY 2, rotationY may run from -87 to 83.
  rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
  inputY = rotationY + recoilY;

  xQuaternion = engine::AngleAxis(rotationX + recoilX, engine::Vec3::up);
  yQuaternion = engine::AngleAxis(rotationY + recoilY, engine::Vec3::left);

  // Takes the short way round the circle: 350 to 10 is -340, which repeats to 20; 10 to 350 is
  // 340, which becomes -20.
  float delta = engine::Mathf::Repeat(rotationX - oldYaw, 360.0f);
  if (delta > 180) delta -= 360;
  horizontalDelta = delta;

  // In third person the angles are still kept up to date, but the pivot is left alone.
  if (!thirdPerson) {
    const engine::Quaternion target = originalRotation * xQuaternion * yQuaternion;
    // For a tenth of a second after playerMovedTime the view snaps to the target, so it does not
    // sweep across from the old direction.
    if (Time::time < playerMovedTime + 0.1f) {
      myTransform->SetRotation(target);
    } else {
      // Dividing by timeScale makes the turn independent of slow motion. With the default
      // smoothSpeed, 60 frames a second and normal time, the factor is 0.35, so each frame covers
      // about a third of the angle left.
      myTransform->SetRotation(engine::Slerp(myTransform->rotation(), target,
                                             smoothSpeed * Time::smoothDeltaTime * 60 / timeScale));
    }
    // Blending between two rotations can bring in some roll; rebuilding from pitch and yaw removes
    // it.
    const engine::Vector3 e = myTransform->eulerAngles();
    myTransform->SetRotation(engine::Euler(e.x, e.y, 0));
  }
}

void SmoothMouseLook::ResetLook(float yaw, float pitch) {
  rotationX = yaw;
  rotationY = pitch;
  horizontalDelta = 0;
  recoilX = 0;
  recoilY = 0;
  xQuaternion = engine::kIdentity;
  yQuaternion = engine::kIdentity;
  // With no base rotation, the yaw given here is a world heading from now on, no longer an offset
  // from the body's start pose.
  originalRotation = engine::kIdentity;
}

KESTREL_COMPONENT(SmoothMouseLook, Behaviour) {
  t.Field("InputComponent", &SmoothMouseLook::InputComponent);
  t.Field("playerObj", &SmoothMouseLook::playerObj);
  t.Field("FPSPlayerComponent", &SmoothMouseLook::FPSPlayerComponent);
  t.Field("sensitivity", &SmoothMouseLook::sensitivity);
  t.Field("sensitivityAmt", &SmoothMouseLook::sensitivityAmt);
  t.Field("minimumX", &SmoothMouseLook::minimumX);
  t.Field("maximumX", &SmoothMouseLook::maximumX);
  t.Field("minimumY", &SmoothMouseLook::minimumY);
  t.Field("maximumY", &SmoothMouseLook::maximumY);
  t.Field("rotationX", &SmoothMouseLook::rotationX);
  t.Field("rotationY", &SmoothMouseLook::rotationY);
  t.Field("xQuaternion", &SmoothMouseLook::xQuaternion);
  t.Field("yQuaternion", &SmoothMouseLook::yQuaternion);
  t.Field("inputY", &SmoothMouseLook::inputY);
  t.Field("horizontalDelta", &SmoothMouseLook::horizontalDelta);
  t.Field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
  t.Field("playerMovedTime", &SmoothMouseLook::playerMovedTime);
  t.Field("originalRotation", &SmoothMouseLook::originalRotation);
  t.Field("myTransform", &SmoothMouseLook::myTransform);
  t.Field("recoilX", &SmoothMouseLook::recoilX);
  t.Field("recoilY", &SmoothMouseLook::recoilY);
  t.Field("dzAiming", &SmoothMouseLook::dzAiming);
  t.Field("invertVerticalLook", &SmoothMouseLook::invertVerticalLook);
  t.Field("thirdPerson", &SmoothMouseLook::thirdPerson);
  t.Method("ResetLook", &SmoothMouseLook::ResetLook);
}

}  // namespace game
