#pragma once
// The level-start dialogue. Its lines, voice and camera paths come later; for now only the steps
// after its last line, which hand the level to the player.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DialogueHandling : public engine::Behaviour {
 public:
  // Objects hidden during the dialogue and switched on after it ("FPS Main" also gets its
  // weapon-change sound and second dispatcher back).
  std::vector<engine::Ref<engine::GameObject>> ObjectWhichYouWantToDisable;

  virtual void awakeInit();
  virtual void Init();
  // The dialogue has no lines yet, so a press ends it: the cutscene is over, the player camera
  // gets its playing distance and the tutorial its first step.
  void NextButton();
};

}  // namespace game
