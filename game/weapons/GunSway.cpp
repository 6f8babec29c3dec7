/*
 * Turns the weapons container with the player's view and derives weapon sway from how fast that
 * view turns. Init gathers the references that Tick reads unchecked, so it has to run first. Each
 * Tick lets SwingAmounts choose the limits, compares the current view with a smoothed copy of it,
 * and writes the clamped result to the side and raise of Ironsights, which adds them to the
 * weapon's position. Only then are the smoothed copies moved on and the container rotated.
 */
#include "game/weapons/GunSway.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Mathf::Clamp;
using engine::Mathf::DeltaAngle;
using engine::Mathf::Infinity;
using engine::Mathf::SmoothDampAngle;

void GunSway::Init() {
  myTransform = transform();
  CamObj = TempGameManager::Instance->CamObj;
  CameraControlComponent = CamObj->GetComponent<CameraControl>();
  playerObj = CameraControlComponent->playerObj;
  // Tick uses this parent as the look pivot and reads its transform without a check.
  engine::Transform* up = CameraControlComponent->transform()->parent();
  cameraObj = up ? up->gameObject() : nullptr;
  FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
  IronsightsComponent = playerObj->GetComponent<Ironsights>();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  InputComponent = playerObj->GetComponent<InputControl>();
  sprintBobYawAmount = Clamp(sprintBobYawAmount, 0.0f, 1.0f);
  sprintBobRollAmount = Clamp(sprintBobRollAmount, 0.0f, 1.0f);
  // Scaled in place, so a second Init would scale them again: with walkBobRollAmount 0.5,
  // gunBobRoll goes from 10 to 5, then to 2.5.
  gunBobRoll *= walkBobRollAmount;
  gunBobYaw *= walkBobYawAmount;
}

// Sets the swing limit and the swing and roll gains for this frame from swayVal, which Tick must
// have set beforehand. The bob values move by 60 units a second and stop at the first step that
// reaches or passes their bound: with both yaw amounts at 1, gunBobYaw needs about 0.47 s from 12
// down to -16.
void GunSway::SwingAmounts(float dt) {
  const FPSPlayer& player = *FPSPlayerComponent;
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  if (FPSWalkerComponent->canRun) {
    swingAmt = 0.02f * swayVal * weapon.swayAmountUnzoomed;
    swingSpeed = 0.000025f * swayVal * weapon.swayAmountUnzoomed;
    rollSpeed = 0;
    if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
    if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
    return;
  }
  if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
  if (gunBobRoll > 15 * walkBobRollAmount) gunBobRoll -= 60 * dt;
  // A reload or a melee swing delay keeps the unzoomed factors even when zoomed, although swayVal
  // is then already halved.
  if (player.zoomed && !IronsightsComponent->reloading && weapon.meleeSwingDelay == 0) {
    swingAmt = 0.025f * swayVal * weapon.swayAmountZoomed;
    swingSpeed = 0.0001f * swayVal * weapon.swayAmountZoomed;
    rollSpeed = weapon.swayAmountZoomed * rollSwayAmount * 0.075f;
  } else {
    swingAmt = 0.035f * swayVal * weapon.swayAmountUnzoomed;
    swingSpeed = 0.00015f * swayVal * weapon.swayAmountUnzoomed;
    rollSpeed = weapon.swayAmountUnzoomed * rollSwayAmount * 0.025f;
  }
}

void GunSway::Tick() {
  WeaponBehaviorComponent = FPSPlayerComponent->WeaponBehaviorComponent;
  const float dt = Time::deltaTime;
  // Step 4 divides by dt, so a zero-length frame has to end here.
  if (!WeaponBehaviorComponent || Time::timeScale == 0 || dt == 0) return;
  const FPSPlayer& player = *FPSPlayerComponent;
  const InputControl& input = *InputComponent;
  Ironsights& sights = *IronsightsComponent;
  const engine::Transform& pivot = *cameraObj->transform();

  // 1-2. Zoomed, the sway is halved before any other factor.
  swayVal = player.zoomed ? swayAmount * 0.5f : swayAmount;
  SwingAmounts(dt);

  // 3. The view the container follows.
  zAxis1 = CamObj->transform()->localEulerAngles().z;
  // The target roll starts at the camera's and may move towards the pivot's by only 0.0625 degrees
  // a second, so it stays almost the camera's.
  zAxis2 = pivot.localEulerAngles().z;
  const float yaw = player.removeBlueprintRoot ? pivot.eulerAngles().y : pivot.localEulerAngles().y;
  targetRotation = {pivot.eulerAngles().x, yaw, engine::Mathf::MoveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt)};

  // 4. Swing from the lag of the view, once a teleport or view change has settled.
  const SmoothMouseLook* look = FPSWalkerComponent->SmoothMouseLookComponent.get();
  // Until the view has settled, localSide and localRaise keep their last values. The wait shrinks
  // with timeScale: 0.1 s of game time at half speed.
  const float movedTime = look ? look->playerMovedTime : 0;
  if (Time::time - movedTime > 0.2f * Time::timeScale) {
    if (dzAiming) {
      localSide = -0.002f * input.lookX;
      localRaise = -0.002f * input.lookY;
    } else {
      // Dividing by dt turns the lag into a rate, so the swing does not hang on the frame rate. At
      // the hip with all factors 1, one degree of lag in a frame of 1/60 s gives 0.00015 * 60 =
      // 0.009, inside the limit of 0.035.
      localRaise = swingSpeed / dt * DeltaAngle(targetRotation2.x, targetRotation.x);
      localSide = -swingSpeed / dt * DeltaAngle(targetRotation2.y, targetRotation.y);
    }
  }
  sights.side = Clamp(localSide, -swingAmt, swingAmt);
  sights.raise = Clamp(localRaise, -swingAmt, swingAmt);

  // 5. Roll and pitch follow the turn rate (nothing reads them yet).
  const float blend = Clamp(5 * dt, 0.0f, 1.0f);
  // rollSpeed is 0 while canRun holds, which lets both values sink back to zero.
  localRoll = engine::Mathf::LerpAngle(localRoll, DeltaAngle(targetRotationRoll, targetRotation.y) * -rollSpeed * 3,
                                       blend);
  localPitch = engine::Mathf::LerpAngle(
      localPitch, DeltaAngle(targetRotationPitch, targetRotation.x) * -rollSpeed * 3, blend);

  // 6. The lagging copies of the view.
  targetRotation2.x = SmoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, Infinity, dt);
  // These copies must move after step 4 has read them; updated earlier, they would already have
  // closed part of the lag that the swing is made from.
  targetRotation2.y = SmoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, Infinity, dt);
  targetRotationRoll = SmoothDampAngle(targetRotationRoll, targetRotation.y, dampVelocity6, 0.075f, Infinity, dt);
  targetRotationPitch = SmoothDampAngle(targetRotationPitch, targetRotation.x, dampVelocity7, 0.075f, Infinity, dt);

  // 7. The shot's z kick.
  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  // Heads for randZkick while the weapon shoots and back to 0 once it stops.
  zDamp = SmoothDampAngle(zDamp, weapon.shooting ? weapon.randZkick : 0, zDampVel, 0.075f, Infinity, dt);

  // 8. The angles are those of the look pivot's own frame (the blueprint root's, or the world's
  // once the root is gone); our rig hangs the container under the camera, so they are applied
  // in that frame rather than in the camera's.
  tempEulerAngles = {targetRotation.x, targetRotation.y, zDamp + targetRotation.z - 10 * FPSWalkerComponent->leanPos};
  const engine::Transform* frame = pivot.parent();
  // Without a parent the angles count as world angles.
  const engine::Quaternion base = frame ? frame->rotation() : engine::kIdentity;
  myTransform->SetRotation(base * engine::Euler(tempEulerAngles));
}

KESTREL_COMPONENT(GunSway, Behaviour) {
  t.Field("FPSWalkerComponent", &GunSway::FPSWalkerComponent);
  t.Field("IronsightsComponent", &GunSway::IronsightsComponent);
  t.Field("WeaponBehaviorComponent", &GunSway::WeaponBehaviorComponent);
  t.Field("FPSPlayerComponent", &GunSway::FPSPlayerComponent);
  t.Field("InputComponent", &GunSway::InputComponent);
  t.Field("CameraControlComponent", &GunSway::CameraControlComponent);
  t.Field("cameraObj", &GunSway::cameraObj);
  t.Field("playerObj", &GunSway::playerObj);
  t.Field("myTransform", &GunSway::myTransform);
  t.Field("CamObj", &GunSway::CamObj);
  t.Field("dampSpeed", &GunSway::dampSpeed);
  t.Field("dampVelocity1", &GunSway::dampVelocity1);
  t.Field("dampVelocity2", &GunSway::dampVelocity2);
  t.Field("dampVelocity6", &GunSway::dampVelocity6);
  t.Field("dampVelocity7", &GunSway::dampVelocity7);
  t.Field("targetRotation", &GunSway::targetRotation);
  t.Field("targetRotation2", &GunSway::targetRotation2);
  t.Field("targetRotationRoll", &GunSway::targetRotationRoll);
  t.Field("targetRotationPitch", &GunSway::targetRotationPitch);
  t.Field("tempEulerAngles", &GunSway::tempEulerAngles);
  t.Field("localSide", &GunSway::localSide);
  t.Field("localRaise", &GunSway::localRaise);
  t.Field("swingAmt", &GunSway::swingAmt);
  t.Field("swingSpeed", &GunSway::swingSpeed);
  t.Field("localRoll", &GunSway::localRoll);
  t.Field("localPitch", &GunSway::localPitch);
  t.Field("rollSpeed", &GunSway::rollSpeed);
  t.Field("zAxis1", &GunSway::zAxis1);
  t.Field("zAxis2", &GunSway::zAxis2);
  t.Field("gunBobRoll", &GunSway::gunBobRoll);
  t.Field("gunBobYaw", &GunSway::gunBobYaw);
  t.Field("swayAmount", &GunSway::swayAmount);
  t.Field("swayVal", &GunSway::swayVal);
  t.Field("rollSwayAmount", &GunSway::rollSwayAmount);
  t.Field("walkBobYawAmount", &GunSway::walkBobYawAmount);
  t.Field("walkBobRollAmount", &GunSway::walkBobRollAmount);
  t.Field("sprintBobYawAmount", &GunSway::sprintBobYawAmount);
  t.Field("sprintBobRollAmount", &GunSway::sprintBobRollAmount);
  t.Field("dzAiming", &GunSway::dzAiming);
  t.Field("zDampVel", &GunSway::zDampVel);
  t.Field("zDamp", &GunSway::zDamp);
}

}  // namespace game
