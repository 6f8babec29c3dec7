#pragma once
// The teleport of the player: places the body, the camera rig and the weapons at a position with
// a view yaw and pitch and cancels whatever the player was doing. Route points, the tutorial and
// cinematics call MovePlayer. It also keeps the debug release of the camera to a free cinema
// camera. The player dispatcher calls Init once and Tick every frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlayerCharacter;
class CameraControl;
class SmoothMouseLook;
class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class Ironsights;

class MovePlayerAndCamera : public engine::Behaviour {
 public:
  static engine::Ref<MovePlayerAndCamera> Instance;

  engine::Ref<engine::GameObject> CinemaCameraObj;
  engine::Ref<engine::Transform> movePos;  // the tutorial's destination
  float moveCamPitch = 0;
  float moveCamYaw = 0;
  bool toggleState = false;     // the camera is released to the cinema camera
  bool toggleGuiState = false;  // flipped by each release and return
  bool noCrosshair = false;
  engine::Ref<engine::GameObject> FPSWeaponsObj;
  engine::Ref<engine::GameObject> FPSPlayerObj;
  engine::Ref<engine::GameObject> FPSCameraObj;  // the look pivot
  engine::Ref<engine::GameObject> MainCameraObj;
  engine::Ref<engine::GameObject> PlayerCharacterObj;
  engine::Ref<PlayerCharacter> PlayerCharacterComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  bool playerModelToggleState = false;
  bool MovePlayer1 = false;  // one-shot request: teleport to movePos on the next tick

  virtual void Init();
  virtual void Tick();
  void MovePlayer(engine::Vector3 position, float camYaw, float camPitch);
  void ToggleGuiDisplay();
  void ToggleCinemaCamera();

 private:
  void CancelPlayerActions();
  void ReleaseMainCamera();
  void ReleaseMainCameraAndMovePlayer();
  void TogglePlayerCharacterVisibility();
  void MoveToMovePos();
  void ReturnFromCinemaCamera(bool teleport);
};

}  // namespace game
