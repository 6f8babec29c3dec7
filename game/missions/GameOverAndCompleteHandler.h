#pragma once
// The level-end screens. Only the game-over entry for now, which logs that it was reached; the
// screens themselves come later.
#include "engine/scene/Component.h"

namespace game {

class GameOverAndCompleteHandler : public engine::Behaviour {
 public:
  static engine::Ref<GameOverAndCompleteHandler> Instance;

  void Awake() override;
  void GameOverFunc();
};

}  // namespace game
