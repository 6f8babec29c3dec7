#include "game/vehicles/EnemyTankCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<EnemyTankCount> EnemyTankCount::Instance;
int EnemyTankCount::TankCount = 0;

KESTREL_STATICS(EnemyTankCount) {
  EnemyTankCount::Instance = nullptr;
  EnemyTankCount::TankCount = 0;
}

void EnemyTankCount::Awake() { Instance = this; }

void EnemyTankCount::UpdateTankCount() {}

KESTREL_COMPONENT(EnemyTankCount, Behaviour) {
  t.Method("UpdateTankCount", &EnemyTankCount::UpdateTankCount);
}

}  // namespace game
