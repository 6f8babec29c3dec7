#include "game/vehicles/TankButtonHandler.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TankButtonHandler> TankButtonHandler::Instance;

KESTREL_STATICS(TankButtonHandler) { TankButtonHandler::Instance = nullptr; }

void TankButtonHandler::Start() { Instance = this; }

// No aim view exists yet, so there is nothing to leave.
void TankButtonHandler::AimDeactiveNormalValues() {}

KESTREL_COMPONENT(TankButtonHandler, Behaviour) {
  t.Method("AimDeactiveNormalValues", &TankButtonHandler::AimDeactiveNormalValues);
}

}  // namespace game
