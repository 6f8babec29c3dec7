#include "game/ai/CommonBehavior.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void CommonBehavior::Init(EnemyAI* ai) { enAI_main = ai; }
void CommonBehavior::PatrolBehaviour() {}
void CommonBehavior::DecreaseAlertLevels() {}

KESTREL_COMPONENT(CommonBehavior, Behaviour) {
}

}  // namespace game
