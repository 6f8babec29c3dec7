/*
 * Registers the health bar and the one-shot flag with the engine's reflection, by name.
 */
#include "game/vehicles/EnemyHealth.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

KESTREL_COMPONENT(EnemyHealth, Behaviour) {
  t.Field("HealthBar", &EnemyHealth::HealthBar);
  t.Field("One_Shoot_Kill", &EnemyHealth::One_Shoot_Kill);
}

}  // namespace game
