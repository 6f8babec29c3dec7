#pragma once
// A self-contained tank scene's end screens: silences the scene, hides the HUD objects and opens
// the game-over or level-complete panel; a completed level is stored.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class GameOverAndCompleteHandler2 : public engine::Behaviour {
 public:
  static engine::Ref<GameOverAndCompleteHandler2> Instance;

  engine::Ref<engine::GameObject> GameOver;
  engine::Ref<engine::GameObject> GameComplete;
  engine::Ref<engine::GameObject> RateUsPanel;  // not read
  std::vector<engine::Ref<engine::GameObject>> ScenenodesWhichYouWantTo_Disable;

  void Start() override;

  void GameOverFunc();
  void GameCompleteFunc();
  void DisableObj();
  // Bound to the panels' opening animations.
  void OverPanel();
  void CompletePanel();
};

}  // namespace game
