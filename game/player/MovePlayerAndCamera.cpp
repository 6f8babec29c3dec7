/*
 * Teleports the player together with camera, weapons and visible body, and switches the main
 * camera between the player's view and a cinema viewpoint. Init gathers the parts through the
 * camera's CameraControl, and everything else relies on them. Requests come from keys or the
 * MovePlayer1 flag in Tick, or from the public toggles. toggleState records whether the cinema
 * view is on, so the same call leaves and returns. Both a move and a return go through
 * CancelPlayerActions, so no half-finished action carries over.
 */
#include "game/player/MovePlayerAndCamera.h"

#include "engine/input/KeyCode.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Vector3;
using engine::touch::TouchControls;

engine::Ref<MovePlayerAndCamera> MovePlayerAndCamera::Instance;

KESTREL_STATICS(MovePlayerAndCamera) { MovePlayerAndCamera::Instance = nullptr; }

// Needs the level's TempGameManager to be set up already, and a camera whose CameraControl knows
// the player and weapon objects.
void MovePlayerAndCamera::Init() {
  // The cinema object can stay inactive, because only its position and rotation are read later.
  if (CinemaCameraObj) CinemaCameraObj->SetActive(false);
  // The editor's camera is replaced by the level's below anyway; without one, use the level's.
  engine::GameObject* camera = MainCameraObj ? MainCameraObj.get() : TempGameManager::Instance->CamObj.get();
  CameraControlComponent = camera->GetComponent<CameraControl>();
  FPSPlayerObj = CameraControlComponent->playerObj;
  FPSWeaponsObj = CameraControlComponent->weaponObj;
  // FPSCameraObj is the camera's parent, the pivot that carries the look component, not the camera
  // itself.
  FPSCameraObj = CameraControlComponent->transform()->parent()->gameObject();
  MainCameraObj = TempGameManager::Instance->CamObj;
  MouseLookComponent = FPSCameraObj->GetComponent<SmoothMouseLook>();
  FPSPlayerComponent = FPSPlayerObj->GetComponent<FPSPlayer>();
  FPSWalkerComponent = FPSPlayerObj->GetComponent<FPSRigidBodyWalker>();
  IronsightsComponent = FPSPlayerObj->GetComponent<Ironsights>();
  PlayerWeaponsComponent = FPSWeaponsObj->GetComponent<PlayerWeapons>();
  PlayerCharacterObj = CameraControlComponent->PlayerCharacterObj;
  PlayerCharacterComponent = CameraControlComponent->PlayerCharacterComponent;
  if (FPSPlayerComponent && !FPSPlayerComponent->crosshairEnabled) noCrosshair = true;
  // Set last, so that after the first Init a non-null Instance already has its references.
  Instance = this;
}

// movePos marks the ground while MovePlayer expects the middle of the capsule, hence the added
// half height: a marker at y 0 and a capsule 2 high give y 1. Callers must check movePos first.
void MovePlayerAndCamera::MoveToMovePos() {
  MovePlayer(movePos->position() + engine::Vec3::up * (FPSWalkerComponent->capsule->height * 0.5f), moveCamYaw,
             moveCamPitch);
}

void MovePlayerAndCamera::Tick() {
  // Debug keys of a desktop build; a touch device has none of them.
  if (Time::timeSinceLevelLoad > 0.2f) {
    if (TouchControls::GetKeyDown(engine::KeyCode::Insert) && movePos) MoveToMovePos();
    if (TouchControls::GetKeyDown(engine::KeyCode::Delete) && CinemaCameraObj) ReleaseMainCamera();
    if (TouchControls::GetKeyDown(engine::KeyCode::End) && movePos && CinemaCameraObj) {
      ReleaseMainCameraAndMovePlayer();
    }
  }
  if (MovePlayer1) {
    // A request without a destination is dropped rather than followed to nowhere.
    if (movePos) MoveToMovePos();
    // Cleared even if no move took place: MovePlayer does nothing while the player object is
    // inactive, as it is in the cinema view, and the request is not kept for later.
    MovePlayer1 = false;
  }
}

// Takes the capsule centre and places every part by hand in one call, stored camera positions
// included. When camYaw is 0, camPitch is ignored as well.
void MovePlayerAndCamera::MovePlayer(Vector3 position, float camYaw, float camPitch) {
  if (!FPSPlayerObj->activeInHierarchy()) return;
  CancelPlayerActions();

  const float now = Time::time;
  CameraControl& rig = *CameraControlComponent;
  SmoothMouseLook& look = *MouseLookComponent;
  rig.movingTime = now;
  look.playerMovedTime = now;

  const Vector3 eye = position + engine::Vec3::up * FPSWalkerComponent->standingCamHeight;
  // All three stored positions get the new eye point, so none of them still holds the old place
  // and draws the camera back there.
  rig.tempLerpPos = eye;
  rig.camPos = eye;
  rig.targetPos = eye;

  engine::Transform* body = FPSPlayerObj->transform();
  engine::Transform* pivot = FPSCameraObj->transform();
  engine::Transform* weapons = FPSWeaponsObj->transform();
  body->SetPosition(position);
  pivot->SetPosition(eye);
  weapons->SetPosition(pivot->position());
  // Takes the half height off again, because the visible body is placed by its feet: a centre at y
  // 1 with a capsule 2 high gives y 0.
  const Vector3 feet = position - engine::Vec3::up * (FPSWalkerComponent->capsule->height * 0.5f);
  if (PlayerCharacterObj) PlayerCharacterObj->transform()->SetPosition(feet);
  if (PlayerCharacterComponent) {
    PlayerCharacterComponent->tempBodyPosition = feet;
    PlayerCharacterComponent->transform()->SetRotation(body->rotation());
    PlayerCharacterComponent->verticalPos = position.y;
  }

  // A yaw of exactly 0 keeps the current view.
  if (camYaw != 0) {
    // The pitch is negated for the Euler angle but handed to ResetLook as it is. Without that
    // reset the look component would keep its old angles.
    pivot->SetRotation(engine::Euler(-camPitch, camYaw, 0));
    weapons->SetRotation(pivot->rotation());
    look.ResetLook(camYaw, camPitch);
  }
}

// Brings walker, weapon and sights back to a standing, unzoomed, idle state. A return from the
// cinema view with a teleport runs it twice, once directly and once through MovePlayer.
void MovePlayerAndCamera::CancelPlayerActions() {
  const float now = Time::time;
  PlayerWeapons& armoury = *PlayerWeaponsComponent;
  WeaponBehavior& weapon = *armoury.CurrentWeaponBehaviorComponent;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  Ironsights& sights = *IronsightsComponent;

  // Coroutines stop first, so that a reload or throw in progress cannot write to the flags after
  // they are reset below.
  armoury.StopAllCoroutines();
  weapon.StopAllCoroutines();

  walker.jumping = false;
  walker.landState = false;
  walker.crouchState = false;
  walker.proneState = false;
  walker.crouched = false;
  walker.prone = false;
  walker.jumpfxstate = true;
  // True is the resting value of these two: the player has finished rising from a crouch or from
  // lying down.
  walker.crouchRisen = true;
  walker.proneRisen = true;

  weapon.gunAnglesTarget = Vector3{0, 0, 0};
  // True only when the grenade is the weapon in hand and its cycleSelect is off; any other weapon
  // clears it.
  armoury.grenadeThrownState = armoury.currentWeapon == armoury.grenadeWeapon && !weapon.cycleSelect;
  armoury.offhandThrowActive = false;
  armoury.pullGrenadeState = false;
  weapon.pullAnimState = false;
  weapon.releaseAnimState = false;
  weapon.fireOnReleaseState = false;
  weapon.doReleaseFire = false;
  weapon.fireHoldTimer = 0;

  sights.switchMove = 0;
  sights.reloading = false;
  FPSPlayerComponent->zoomed = false;
  // Both the current and the next field of view go to the default, leaving no difference to zoom
  // across.
  sights.nextFov = sights.defaultFov;
  sights.newFov = sights.defaultFov;

  walker.sprintActive = false;
  walker.jumping = false;
  walker.landState = false;
  walker.cancelSprint = true;
  walker.jumpfxstate = true;

  armoury.cameraToggleState = true;
  armoury.cameraToggleTime = now;

  if (PlayerCharacterComponent) {
    // No weapon index is -1, so the selection below starts without a previous weapon. The -16
    // stamps lie in the past even just after the start: at time 2 they are 18 seconds old.
    PlayerCharacterComponent->lastWeapon = -1;
    PlayerCharacterComponent->fireTime = -16;
    PlayerCharacterComponent->reloadStartTime = -16;
    PlayerCharacterComponent->SelectCurrentWeapon();
  }

  weapon.CancelWeaponPull(false);
  sights.zPosRecNext = 0;
  sights.zPosRec = 0;
  weapon.fireHoldMult = 0;
}

// Flips rather than sets, so leaving and returning must each call it once. The flag changes even
// when there is no character to show.
void MovePlayerAndCamera::TogglePlayerCharacterVisibility() {
  playerModelToggleState = !playerModelToggleState;
  if (!PlayerCharacterComponent) return;
  for (auto& mesh : PlayerCharacterComponent->meshObjs)
    if (mesh) mesh->SetActive(playerModelToggleState);
  for (auto& skin : PlayerCharacterComponent->skinnedMeshes)
    if (skin) skin->SetEnabled(playerModelToggleState);
}

// Undoes ReleaseMainCamera. The camera is put back on the pivot before its controlling components
// are enabled, so they resume from the player's view and not from the cinema spot.
void MovePlayerAndCamera::ReturnFromCinemaCamera(bool teleport) {
  engine::Transform* camera = MainCameraObj->transform();
  const engine::Transform* pivot = FPSCameraObj->transform();
  camera->SetRotation(pivot->rotation());
  camera->SetPosition(pivot->position());
  CameraControlComponent->SetEnabled(true);
  MouseLookComponent->SetEnabled(true);
  FPSWeaponsObj->SetActive(true);
  // Must come before the teleport below, because MovePlayer returns at once for an inactive
  // player.
  FPSPlayerObj->SetActive(true);
  TogglePlayerCharacterVisibility();
  if (PlayerCharacterComponent && PlayerCharacterComponent->fpBodyObj) {
    PlayerCharacterComponent->fpBodyObj->SetActive(true);
  }
  CancelPlayerActions();
  if (teleport) MoveToMovePos();
  toggleGuiState = !toggleGuiState;
  toggleState = false;
}

void MovePlayerAndCamera::ReleaseMainCamera() {
  if (toggleState) {
    ReturnFromCinemaCamera(false);
    return;
  }
  toggleGuiState = !toggleGuiState;
  FPSWeaponsObj->SetActive(false);
  FPSPlayerObj->SetActive(false);
  TogglePlayerCharacterVisibility();
  if (PlayerCharacterComponent && PlayerCharacterComponent->fpBodyObj) {
    PlayerCharacterComponent->fpBodyObj->SetActive(false);
  }
  // Both components are switched off before the camera is placed, so they do not steer it away
  // from the cinema spot.
  CameraControlComponent->SetEnabled(false);
  MouseLookComponent->SetEnabled(false);
  engine::Transform* camera = MainCameraObj->transform();
  const engine::Transform* cinema = CinemaCameraObj->transform();
  camera->SetPosition(cinema->position());
  camera->SetRotation(cinema->rotation());
  // The player may have been zoomed in when leaving, so the lens goes back to the unzoomed view.
  if (auto* cam = MainCameraObj->GetComponent<engine::Camera>()) cam->fieldOfView = IronsightsComponent->defaultFov;
  toggleState = true;
}

// The teleport happens on the way back only: the first call enters the cinema view, the second
// returns and moves the player to movePos.
void MovePlayerAndCamera::ReleaseMainCameraAndMovePlayer() {
  if (toggleState) {
    ReturnFromCinemaCamera(true);
    return;
  }
  ReleaseMainCamera();
}

// Flips the same flag that entering and leaving the cinema view flip, so the flag alone does not
// tell which view is on.
void MovePlayerAndCamera::ToggleGuiDisplay() { toggleGuiState = !toggleGuiState; }

void MovePlayerAndCamera::ToggleCinemaCamera() {
  if (CinemaCameraObj) ReleaseMainCamera();
}

// The two toggles are the only methods that can be found by name; moves are requested through the
// MovePlayer1 field.
KESTREL_COMPONENT(MovePlayerAndCamera, Behaviour) {
  t.Field("CinemaCameraObj", &MovePlayerAndCamera::CinemaCameraObj);
  t.Field("movePos", &MovePlayerAndCamera::movePos);
  t.Field("moveCamPitch", &MovePlayerAndCamera::moveCamPitch);
  t.Field("moveCamYaw", &MovePlayerAndCamera::moveCamYaw);
  t.Field("toggleState", &MovePlayerAndCamera::toggleState);
  t.Field("toggleGuiState", &MovePlayerAndCamera::toggleGuiState);
  t.Field("noCrosshair", &MovePlayerAndCamera::noCrosshair);
  t.Field("FPSWeaponsObj", &MovePlayerAndCamera::FPSWeaponsObj);
  t.Field("FPSPlayerObj", &MovePlayerAndCamera::FPSPlayerObj);
  t.Field("FPSCameraObj", &MovePlayerAndCamera::FPSCameraObj);
  t.Field("MainCameraObj", &MovePlayerAndCamera::MainCameraObj);
  t.Field("PlayerCharacterObj", &MovePlayerAndCamera::PlayerCharacterObj);
  t.Field("PlayerCharacterComponent", &MovePlayerAndCamera::PlayerCharacterComponent);
  t.Field("CameraControlComponent", &MovePlayerAndCamera::CameraControlComponent);
  t.Field("MouseLookComponent", &MovePlayerAndCamera::MouseLookComponent);
  t.Field("FPSPlayerComponent", &MovePlayerAndCamera::FPSPlayerComponent);
  t.Field("FPSWalkerComponent", &MovePlayerAndCamera::FPSWalkerComponent);
  t.Field("PlayerWeaponsComponent", &MovePlayerAndCamera::PlayerWeaponsComponent);
  t.Field("IronsightsComponent", &MovePlayerAndCamera::IronsightsComponent);
  t.Field("playerModelToggleState", &MovePlayerAndCamera::playerModelToggleState);
  t.Field("MovePlayer1", &MovePlayerAndCamera::MovePlayer1);
  t.Method("ToggleGuiDisplay", &MovePlayerAndCamera::ToggleGuiDisplay);
  t.Method("ToggleCinemaCamera", &MovePlayerAndCamera::ToggleCinemaCamera);
}

}  // namespace game
