#pragma once
// The sniper tutorial. For now only what the rifle's shot touches; its steps come later.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class Tutorialhandling_Sniper : public engine::Behaviour {
 public:
  static engine::Ref<Tutorialhandling_Sniper> Instance;

  std::vector<engine::Ref<engine::GameObject>> TutorialObjs;
  std::vector<engine::Ref<engine::GameObject>> AllHands;
  std::vector<engine::Ref<engine::GameObject>> AllButtons;

  void Awake() override;
  virtual void ActiveAllButtons();
};

}  // namespace game
