#pragma once
// The tutorial level's step machine. Only the step flags, objects and gate the player's input
// advances for now; presenting the steps comes later.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TutorialHandling : public engine::Behaviour {
 public:
  static engine::Ref<TutorialHandling> Instance;
  static bool OnlyOnce;  // a step is presented only while this is set

  std::vector<engine::Ref<engine::GameObject>> TutorialObjs;
  engine::Ref<engine::GameObject> ScareBirdsObj;
  std::vector<engine::Ref<engine::GameObject>> AllButtons;
  engine::Ref<engine::GameObject> Timeline_For_DogAttack;  // shown at the tutorial's dog attack
  engine::Ref<engine::GameObject> FPSCam;                  // the camera whose look is enabled after it
  engine::Ref<engine::GameObject> ParentTutorialObj;       // the tutorial's panels, shown when the dialogue ends

  bool MoveTheJoystick = false;
  bool DragTheFinger = false;
  bool MoveTheJoystickAndDragTheFinger = false;
  bool ShootTheTarget = false;
  bool ZoomButton = false;
  bool ChangeGun = false;
  bool Setting = false;
  bool Jump = false;
  bool WalkRun = false;
  bool Gernade = false;
  bool DogAttackButton = false;
  bool GameComplete = false;
  bool SensitivityAdjust = false;  // waits at the sensitivity step
  bool AgainSetting = false;       // the sensitivity was adjusted; press settings again next

  void Start() override;
  // Re-opens the step gate 1 s later, 3 s once the level is complete.
  void OnlyOnceTrue();
  void OnlyOncetrue();
  void DeactiveAllButtons();
  // The sensitivity step: its pending time-out, and closing it for the grenade step.
  virtual void CancelDeactiveSensitivity();
  virtual void DeativeSensitivity();
  // Brings the player to the dog's attack scene; it comes with the tutorial's steps.
  virtual void MovePlayerToDogPosition();
};

}  // namespace game
