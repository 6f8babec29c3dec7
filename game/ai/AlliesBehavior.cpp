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
// The alarms between soldiers come with the alert rules.
void AlliesBehavior::AlertAllies() {}
void AlliesBehavior::AlertEveryoneInsideRange(float) {}
void AlliesBehavior::AlertEveryoneInsideRangeTowardsPlayer(float, CharacterStats*) {}

KESTREL_COMPONENT(AlliesBehavior, Behaviour) {
  t.Field("enAI_main", &AlliesBehavior::enAI_main);
  t.Method("AlertAllies", &AlliesBehavior::AlertAllies);
}

}  // namespace game
