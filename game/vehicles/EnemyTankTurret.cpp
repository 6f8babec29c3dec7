/*
 * Registers the turret's engagement range with the engine's reflection, by name.
 */
#include "game/vehicles/EnemyTankTurret.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(EnemyTankTurret, Behaviour) { t.Field("AttackDistance", &EnemyTankTurret::AttackDistance); }

}  // namespace game
