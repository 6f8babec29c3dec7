#include "game/ai/EnemyAI_Optimization.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void EnemyAI_Optimization::Start() {}
void EnemyAI_Optimization::startCor() {}
engine::Sequence EnemyAI_Optimization::TickLoop() { co_return; }

KESTREL_COMPONENT(EnemyAI_Optimization, Behaviour) {
}

}  // namespace game
