/*
 * Registers the slow-motion permission and the voice cue with the engine's reflection, by name.
 */
#include "game/vehicles/EnemyTankController.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(EnemyTankController, Behaviour) {
  t.Field("SlowMoo", &EnemyTankController::SlowMoo);
  t.Field("PlayerSpeak", &EnemyTankController::PlayerSpeak);
}

}  // namespace game
