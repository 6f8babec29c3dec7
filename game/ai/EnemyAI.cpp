#include "game/ai/EnemyAI.h"

#include "engine/scene/Reflection.h"

namespace game {

void EnemyAI::LessUpdate() {}

KESTREL_COMPONENT(EnemyAI, Behaviour) {
}

}  // namespace game
