#include "game/vehicles/TankController.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TankController> TankController::instance;
int TankController::TankKillsCounter = 0;

KESTREL_STATICS(TankController) {
  TankController::instance = nullptr;
  TankController::TankKillsCounter = 0;
}

void TankController::Awake() { instance = this; }

KESTREL_COMPONENT(TankController, Behaviour) {}

}  // namespace game
