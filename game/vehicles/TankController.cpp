/*
 * Publishes the player's tank through instance when it wakes; until then the reference is null.
 */
#include "game/vehicles/TankController.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TankController> TankController::instance;

KESTREL_STATICS(TankController) { TankController::instance = nullptr; }

void TankController::Awake() { instance = this; }

KESTREL_COMPONENT(TankController, Behaviour) {}

}  // namespace game
