/*
 * Init caches the EnemyAI on the same object, and registering it as a method lets reflection call
 * it by name.
 */
#include "game/ai/PointsOfInterestBehavior.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void PointsOfInterestBehavior::Init() { enAI_main = GetComponent<EnemyAI>(); }

KESTREL_COMPONENT(PointsOfInterestBehavior, Behaviour) {
  t.Field("enAI_main", &PointsOfInterestBehavior::enAI_main);
  t.Method("Init", &PointsOfInterestBehavior::Init);
}

}  // namespace game
