#pragma once
// The briefing's dialogue camera: one camera-path object per line, switched on in line order, each
// of which moves the camera once active. The dispatcher calls Init on its first frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CameraPositioningAccordingToDialogue : public engine::Behaviour {
 public:
  static engine::Ref<CameraPositioningAccordingToDialogue> Instance;

  std::vector<engine::Ref<engine::GameObject>> DialoguePositions;
  int counter = 0;
  int num = 0;
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::GameObject> PlayerWeapon;
  bool ThisCameraAudioListenerEnable_AndDisapleThePlayerOne = false;
  engine::Ref<engine::GameObject> UICanvas;
  engine::Ref<engine::GameObject> CanvasObj;
  engine::Ref<engine::GameObject> FadeOutPanel;

  virtual void Init();
  void FirstPosition();
  void NextPosition();
  void StopOBj();
  void DeactiveObj();
  void DisablePlayer();
  void EnablePlayer();
  void DisPlayer() {}
  void EnPlayer() {}

  // The player's listener: the first camera's among the children of PlayerWeapon.
  void SetPlayerListener(bool on);
};

}  // namespace game
