#include "game/ai/CollissionEnemyInstantiation.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

bool CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;

KESTREL_STATICS(CollissionEnemyInstantiation) {
  CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;
}

KESTREL_COMPONENT(CollissionEnemyInstantiation, Behaviour) {
}

}  // namespace game
