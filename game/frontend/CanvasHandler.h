#pragma once
// Debug keys of the menu scenes: G shows the quit panel, C the game-complete panel (which also
// hides the listed canvases). The flags stay set until a handler is created again.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CanvasHandler : public engine::Behaviour {
 public:
  static bool GameComplete_bool;
  static bool GameQuit_bool;

  engine::Ref<engine::GameObject> GameComplete;
  engine::Ref<engine::GameObject> Quit;
  std::vector<engine::Ref<engine::GameObject>> CanvasesWhichYouWantToDisable;

  void Awake() override;
  void Update() override;
};

}  // namespace game
