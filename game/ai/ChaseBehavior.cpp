#include "game/ai/ChaseBehavior.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void ChaseBehavior::Init(EnemyAI* ai) { enAI_main = ai; }
void ChaseBehavior::ChaseBehaviour() {}
void ChaseBehavior::GoTowardsPlayer() {}
void ChaseBehavior::GoTowardsPosition(engine::Vector3) {}
void ChaseBehavior::InstantlyTurn(engine::Vector3) {}

KESTREL_COMPONENT(ChaseBehavior, Behaviour) {
}

}  // namespace game
