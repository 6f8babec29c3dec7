#include "game/vehicles/EnemyTankCount1.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<EnemyTankCount1> EnemyTankCount1::Instance;
int EnemyTankCount1::TankCount = 0;

KESTREL_STATICS(EnemyTankCount1) {
  EnemyTankCount1::Instance = nullptr;
  EnemyTankCount1::TankCount = 0;
}

void EnemyTankCount1::Awake() { Instance = this; }

void EnemyTankCount1::UpdateTankCount() {}

void EnemyTankCount1::EnableAfterDelay(float) {}

KESTREL_COMPONENT(EnemyTankCount1, Behaviour) {
  t.Field("PlayerSpeakQueue", &EnemyTankCount1::PlayerSpeakQueue);
  t.Method("UpdateTankCount", &EnemyTankCount1::UpdateTankCount);
  t.Method("EnableAfterDelay", &EnemyTankCount1::EnableAfterDelay);
}

}  // namespace game
