#include "game/ai/AlliesBehavior.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"

namespace game {

bool AlliesBehavior::AlertAlliesbool = true;

KESTREL_STATICS(AlliesBehavior) {
  AlliesBehavior::AlertAlliesbool = true;
}

void AlliesBehavior::Init(EnemyAI* ai) { enAI_main = ai; }
void AlliesBehavior::AlertAllies() {}
void AlliesBehavior::AlertEveryoneInsideRange(float) {}
void AlliesBehavior::AlertEveryoneInsideRangeTowardsPlayer(float, CharacterStats*) {}

KESTREL_COMPONENT(AlliesBehavior, Behaviour) {
}

}  // namespace game
