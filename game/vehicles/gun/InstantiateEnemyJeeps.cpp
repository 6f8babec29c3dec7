/*
 * Registers the trigger component and its one field with the engine.
 */
#include "game/vehicles/gun/InstantiateEnemyJeeps.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(InstantiateEnemyJeeps, Behaviour) { t.Field("EnemyJeep", &InstantiateEnemyJeeps::EnemyJeep); }

}  // namespace game
