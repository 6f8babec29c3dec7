#include "game/sniper/BulletTimeController.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<BulletTimeController> BulletTimeController::Instance;

KESTREL_STATICS(BulletTimeController) {
  BulletTimeController::Instance = nullptr;
}

void BulletTimeController::Init() {}
void BulletTimeController::Tick() {}

KESTREL_COMPONENT(BulletTimeController, Behaviour) {
}

}  // namespace game
