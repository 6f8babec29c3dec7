#include "game/player/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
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
using engine::Transform;
using engine::Vector3;

engine::Ref<CameraControl> CameraControl::Instance;

KESTREL_STATICS(CameraControl) { CameraControl::Instance = nullptr; }

float CameraControl::ClampAngle(float angle, float min, float max) {
  return Clamp(std::fmod(angle, 360.0f), min, max);
}

void CameraControl::Init() {
  Instance = this;
  myTransform = transform();
  playerObjTransform = playerObj->transform();
  mainCameraTransform = TempGameManager::Instance->CamObj->transform();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  // The player's own weapons root wins; a player without one keeps the rig's.
  if (FPSPlayerComponent->weaponObj) weaponObj = FPSPlayerComponent->weaponObj;
  if (Transform* pivot = myTransform->parent()) {
    MouseLookComponent = pivot->gameObject()->GetComponent<SmoothMouseLook>();
    CamAndWeapAnimsComponent = pivot->gameObject()->GetComponent<CamAndWeapAnims>();
  }
  GunSwayComponent = weaponObj->GetComponent<GunSway>();
  PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
  FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
  IronsightsComponent = playerObj->GetComponent<Ironsights>();
  InputComponent = playerObj->GetComponent<InputControl>();
  offsetAmt = offset;
  currentDistance = 0;
  zoomDistance = 0;
}

// Placing the camera comes with the walker it follows.
void CameraControl::Tick() {}

float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 dir) {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(target, sphereSizeTpCol, dir, hit, zoomDistance, clipMask)) return 0;
  const engine::GameObject* struck = hit.collider->gameObject();
  if (struck->CompareTag("Usable") || struck->CompareTag("NoHitMark")) return 0;
  return hit.distance - zoomDistance + rayTestPadding;
}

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
