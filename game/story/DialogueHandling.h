#pragma once
// The level-start dialogue. Its lines, voice and camera paths come later; for now how it ends:
// the press on its last line (or, without lines, its start) hands the level to the player.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class OptimzeCodeForPlayer2;

class DialogueHandling : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> TouchControlsCanvas;  // shown again at the end
  std::vector<std::string> Text;                        // one slot per line
  int Counter = 0;                                      // the line shown
  // Objects hidden during the dialogue and switched on after it. "FPS Main", the player rig,
  // also gets its weapon-change sound and second dispatcher back; the level's `Control` counts
  // as the rig whatever its name, as the set-up took those from it.
  std::vector<engine::Ref<engine::GameObject>> ObjectWhichYouWantToDisable;
  engine::Ref<engine::GameObject> JeepLevelDialogueCamera;
  engine::Ref<engine::GameObject> VehicleControlsCanvas;
  engine::Ref<engine::GameObject> SelectDifficulty;
  engine::Ref<engine::GameObject> VehicleCamera;
  engine::Ref<engine::GameObject> AircraftHandlerObj;
  engine::Ref<engine::GameObject> PlayerControl;
  engine::Ref<engine::GameObject> MachineGunnerControl;
  engine::Ref<OptimzeCodeForPlayer2> optimizeCodeForPlayer2;  // the player's second dispatcher
  engine::Ref<engine::GameObject> DisableObj;                 // hidden at the end
  engine::Ref<engine::GameObject> DisableObj2;                // hidden on every press

  virtual void awakeInit();
  virtual void Init();
  void NextButton();

 private:
  void Restore();
  void EveryPress();
};

}  // namespace game
