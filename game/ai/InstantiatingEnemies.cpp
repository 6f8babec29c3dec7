#include "game/ai/InstantiatingEnemies.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"

namespace game {

engine::Ref<InstantiatingEnemies> InstantiatingEnemies::Instance;

KESTREL_STATICS(InstantiatingEnemies) {
  InstantiatingEnemies::Instance = nullptr;
}

void InstantiatingEnemies::Awake() { Instance = this; }
void InstantiatingEnemies::InstantiateEnemiesFunc() {}

KESTREL_COMPONENT(InstantiatingEnemies, Behaviour) {
  t.Method("InstantiateEnemiesFunc", &InstantiatingEnemies::InstantiateEnemiesFunc);
}

}  // namespace game
