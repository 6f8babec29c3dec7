/*
 * Applies one of two sets of camera, weapon and collider settings, chosen by TwoCameraSetup. Init
 * collects the camera, the weapon root and its weapons through the game manager's player camera;
 * Tick compares the requested setup with the one in force and calls ApplySetup only when they
 * differ. TwoCamState and OneCamState record what was applied last, and a null CamObj means that
 * Init found no camera, which keeps Tick idle.
 */
#include "game/player/ReconfigureBlueprint.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Reflection.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void ReconfigureBlueprint::Init() {
  // A level without its player camera has nothing to set up.
  TempGameManager* manager = TempGameManager::Instance.get();
  engine::GameObject* camera = manager ? manager->CamObj.get() : nullptr;
  if (!camera) return;
  // From here on the camera object must carry a CameraControl with its weapon and player objects
  // set; they are used without a check.
  CameraControlComponent = camera->GetComponent<CameraControl>();
  MainCamera = CameraControlComponent->gameObject();
  WeaponObj = CameraControlComponent->weaponObj;
  // Cleared first so that a repeated Init does not list the weapons twice.
  WeaponBehaviorComponents.clear();
  for (WeaponBehavior* w : WeaponObj->GetComponentsInChildren<WeaponBehavior>(true)) WeaponBehaviorComponents.emplace_back(w);
  // The rig has not cached its player yet at this point of start-up; its body has the player.
  FPSPlayerComponent = CameraControlComponent->playerObj->GetComponent<FPSPlayer>();
  CamObj = camera->GetComponent<engine::Camera>();
}

// Writes the whole setup in one go. It reads the walker through the camera rig, which has not
// cached its player yet during Init, so it is called from Tick.
void ReconfigureBlueprint::ApplySetup(bool twoCameras) {
  CamObj->cullingMask = twoCameras ? mainTwoCamMask : mainOneCamMask;
  CamObj->nearClipPlane = twoCameras ? twoCamNearPlane : oneCamNearPlane;
  const float scale = twoCameras ? twoCamWeaponScale : oneCamWeaponScale;
  WeaponObj->transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
  if (auto* sphere = CameraControlComponent->FPSWalkerComponent->GetComponent<engine::SphereCollider>()) {
    // The walker's sphere collider is on only with one camera.
    sphere->SetEnabled(!twoCameras);
  }
  for (auto& weapon : WeaponBehaviorComponents) {
    if (!weapon) continue;
    // Raycast shading needs both the two-camera setup and the option; with one camera it is off
    // whatever the option says.
    weapon->shadeWeapon = twoCameras && shadeWeaponByRaycast;
    if (weapon->point) weapon->point->range = twoCameras ? weapon->pointRange2Cam : weapon->pointRange1Cam;
  }
  if (WeaponCamera) {
    if (twoCameras) {
      // The near plane is set before the weapon camera is switched on, so it is in place when that
      // camera becomes active.
      if (auto* weaponCam = WeaponCamera->GetComponent<engine::Camera>()) weaponCam->nearClipPlane = weaponCamNearPlane;
    }
    WeaponCamera->SetActive(twoCameras);
  }
  // The two flags are opposites from here on, which stops Tick from applying the same setup again.
  TwoCamState = twoCameras;
  OneCamState = !twoCameras;
}

void ReconfigureBlueprint::Tick() {
  if (!CamObj) return;  // start-up found no player camera
  // Both flags start false, so the first tick applies a setup whichever is asked for. If
  // TwoCameraSetup then goes from true to false, OneCamState is still false and the second branch
  // runs once.
  if (TwoCameraSetup && !TwoCamState) {
    ApplySetup(true);
  } else if (!TwoCameraSetup && !OneCamState) {
    ApplySetup(false);
  }
}

KESTREL_COMPONENT(ReconfigureBlueprint, Behaviour) {
  t.Field("TwoCameraSetup", &ReconfigureBlueprint::TwoCameraSetup);
  t.Field("FPSPlayerComponent", &ReconfigureBlueprint::FPSPlayerComponent);
  t.Field("CameraControlComponent", &ReconfigureBlueprint::CameraControlComponent);
  t.Field("WeaponCamera", &ReconfigureBlueprint::WeaponCamera);
  t.Field("MainCamera", &ReconfigureBlueprint::MainCamera);
  t.Field("WeaponObj", &ReconfigureBlueprint::WeaponObj);
  t.Field("twoCamWeaponScale", &ReconfigureBlueprint::twoCamWeaponScale);
  t.Field("oneCamWeaponScale", &ReconfigureBlueprint::oneCamWeaponScale);
  t.Field("oneCamNearPlane", &ReconfigureBlueprint::oneCamNearPlane);
  t.Field("twoCamNearPlane", &ReconfigureBlueprint::twoCamNearPlane);
  t.Field("weaponCamNearPlane", &ReconfigureBlueprint::weaponCamNearPlane);
  t.Field("shadeWeaponByRaycast", &ReconfigureBlueprint::shadeWeaponByRaycast);
  t.Field("WeaponBehaviorComponents", &ReconfigureBlueprint::WeaponBehaviorComponents);
  t.Field("mainTwoCamMask", &ReconfigureBlueprint::mainTwoCamMask);
  t.Field("mainOneCamMask", &ReconfigureBlueprint::mainOneCamMask);
  t.Field("TwoCamState", &ReconfigureBlueprint::TwoCamState);
  t.Field("OneCamState", &ReconfigureBlueprint::OneCamState);
  t.Field("CamObj", &ReconfigureBlueprint::CamObj);
}

}  // namespace game
