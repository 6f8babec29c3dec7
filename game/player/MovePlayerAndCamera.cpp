#include "game/player/MovePlayerAndCamera.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

using engine::Vector3;

engine::Ref<MovePlayerAndCamera> MovePlayerAndCamera::Instance;

KESTREL_STATICS(MovePlayerAndCamera) { MovePlayerAndCamera::Instance = nullptr; }

void MovePlayerAndCamera::Init() {
  if (CinemaCameraObj) CinemaCameraObj->SetActive(false);
  // The editor's camera is replaced by the level's below anyway; without one, use the level's.
  engine::GameObject* camera = MainCameraObj ? MainCameraObj.get() : TempGameManager::Instance->CamObj.get();
  CameraControlComponent = camera->GetComponent<CameraControl>();
  FPSPlayerObj = CameraControlComponent->playerObj;
  FPSWeaponsObj = CameraControlComponent->weaponObj;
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
  Instance = this;
}

// The teleport and the cinema camera come with the walker they move.
void MovePlayerAndCamera::Tick() {}
void MovePlayerAndCamera::MovePlayer(Vector3, float, float) {}

void MovePlayerAndCamera::ToggleGuiDisplay() { toggleGuiState = !toggleGuiState; }

void MovePlayerAndCamera::ToggleCinemaCamera() {}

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
