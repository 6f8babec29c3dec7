#pragma once
// The tutorial level's step machine. Each step is a flag; the first set one is shown once (typed
// text, voice line, highlighted HUD button with a pointing hand) and stays until the player does
// what it asks. The player's input, weapons, the dog, the settings controls, the level-start
// dialogue and the attack timeline advance it and reopen the gate. Instance is set only while a
// tutorial runs, so other code tests it to know.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TutorialHandling : public engine::Behaviour {
 public:
  static engine::Ref<TutorialHandling> Instance;
  static bool OnlyOnce;  // a step is presented only while this is set

  engine::Ref<engine::GameObject> ParentTutorialObj;  // the tutorial's panels, shown when the dialogue ends
  engine::Ref<engine::GameObject> TextObj;            // instruction label with its typing effect
  std::vector<engine::Ref<engine::GameObject>> TutorialObjs;  // pointers and highlights by step
  std::vector<std::string> Text;                              // filled with each step's localized text
  std::vector<engine::Ref<engine::AudioClip>> Clips;          // English voice
  std::vector<engine::Ref<engine::AudioClip>> ChineseClips;
  engine::Ref<engine::GameObject> EnemyForDogAttack;
  engine::Ref<engine::GameObject> PointerForDogAttack;

  bool MoveTheJoystick = false;
  bool DragTheFinger = false;
  bool MoveTheJoystickAndDragTheFinger = false;
  bool ShootTheTarget = false;
  bool ShootTheTarget2 = false;
  bool ZoomButton = false;
  bool ChangeGun = false;
  bool Setting = false;
  bool SensitivityAdjust = false;  // waits at the sensitivity step
  bool AgainSetting = false;       // the sensitivity was adjusted; press settings again next
  bool Gernade = false;
  bool Jump = false;
  bool WalkRun = false;
  bool DogAttackButton = false;
  bool GameComplete = false;

  engine::Ref<engine::GameObject> FPSCam;  // carries the touch look enabled for the last step
  std::vector<engine::Ref<engine::GameObject>> DisablingObjs;  // HUD controls hidden throughout
  bool DogIsInGame = false;
  std::vector<engine::Ref<engine::GameObject>> AllButtons;
  std::vector<engine::Ref<engine::GameObject>> AllHands;
  engine::Ref<engine::GameObject> Timeline_For_DogAttack;
  engine::Ref<engine::GameObject> Timeline_DogAttackButton;
  engine::Ref<engine::GameObject> DogObj;  // its parent carries the dog's DogScript
  engine::Ref<engine::GameObject> DogPositionAfterEnemyAttack;
  engine::Ref<engine::GameObject> MoveBirdsObj;
  engine::Ref<engine::GameObject> ScareBirdsObj;
  engine::Ref<engine::GameObject> TutorialSkipButtonObj;
  engine::Ref<engine::GameObject> PlayerPos;  // where the player watches the dog attack from
  bool OnlyOncePlayerMove = true;

  void Start() override;
  void Update() override;

  void DeactiveAllButtons();
  // Re-opens the step gate 1 s later, 3 s once the level is complete.
  void OnlyOnceTrue();
  void OnlyOncetrue();
  // The sensitivity step: its pending time-out, and closing it for the grenade step.
  void CancelDeactiveSensitivity();
  void DeativeSensitivity();
  void TimeLine_DogAttackButtonFunc();
  void EnableDogAttackButton();
  void GameComplet();
  // Brings the player to the dog's attack scene, once.
  void MovePlayerToDogPosition();
  void Delay();
  void ChangeTargetPositionForDog();

 private:
  void Present();
  void Say(int t, const std::string& key, int e, int z);
  void Highlight(int b, int h);
  engine::GameObject& Pointer(int i) const;
  void HandOn(int i, bool on) const;
};

}  // namespace game
