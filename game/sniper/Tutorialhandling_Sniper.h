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
  bool SniperZoomButton = false;              // waits for the zoom button
  bool SniperZoomInAndZoomOutSlider = false;  // waits for the zoom slider
  static bool OnlyOnce;                       // lets the current step show itself once

  void Awake() override;
  virtual void ActiveAllButtons();
  void OnlyOnceTrue();
  void OnlyOncetrue();
};

}  // namespace game
