#pragma once
// The tutorial's steps; they come later. Only the steps and helpers the run button uses for now.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TutorialHandling : public engine::Behaviour {
 public:
  static engine::Ref<TutorialHandling> Instance;

  bool WalkRun = false;
  bool DogAttackButton = false;
  std::vector<engine::Ref<engine::GameObject>> TutorialObjs;
  std::vector<engine::Ref<engine::GameObject>> AllButtons;

  void Awake() override;
  void DeactiveAllButtons();
  // Re-opens the step gate; the gate comes with the tutorial.
  void OnlyOnceTrue();
};

}  // namespace game
