#pragma once
// The level-end screens. Only the game-over and level-complete entries for now, which log that
// they were reached; the screens themselves come later.
#include "engine/scene/Component.h"

namespace game {

class GameOverAndCompleteHandler : public engine::Behaviour {
 public:
  static engine::Ref<GameOverAndCompleteHandler> Instance;

  void Awake() override;
  void GameOverFunc();
  void GameCompleteFunc();
};

}  // namespace game
