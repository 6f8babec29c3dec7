#include "game/ai/CommonBehavior.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void CommonBehavior::Init(EnemyAI* ai) { enAI_main = ai; }
// The waypoint walk and the alert decay come with the patrol.
void CommonBehavior::PatrolBehaviour() {}
void CommonBehavior::DecreaseAlertLevels() {}

KESTREL_COMPONENT(CommonBehavior, Behaviour) {
  t.Field("enAI_main", &CommonBehavior::enAI_main);
  t.Field("_initCheck", &CommonBehavior::_initCheck);
}

}  // namespace game
