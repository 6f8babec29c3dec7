#include "game/ai/IKHandler.h"

#include "engine/scene/Reflection.h"

namespace game::AI {

void IKHandler::Init() {}
void IKHandler::Tick() {}
void IKHandler::OverwriteUpdateIK() {}

KESTREL_COMPONENT_AS(IKHandler, "AI.IKHandler", Behaviour) {
}

}  // namespace game::AI
