#include "game/missions/GameOverAndCompleteHandler.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<GameOverAndCompleteHandler> GameOverAndCompleteHandler::Instance;

KESTREL_STATICS(GameOverAndCompleteHandler) { GameOverAndCompleteHandler::Instance = nullptr; }

void GameOverAndCompleteHandler::Awake() { Instance = this; }

void GameOverAndCompleteHandler::GameOverFunc() { engine::Debug::Log("Game over"); }

void GameOverAndCompleteHandler::GameCompleteFunc() { engine::Debug::Log("Game complete"); }

KESTREL_COMPONENT(GameOverAndCompleteHandler, Behaviour) {
  t.Method("GameOverFunc", &GameOverAndCompleteHandler::GameOverFunc);
  t.Method("GameCompleteFunc", &GameOverAndCompleteHandler::GameCompleteFunc);
}

}  // namespace game
