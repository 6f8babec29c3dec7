#include "game/ai/MachineGunner_EnemiesManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<MachineGunner_EnemiesManager> MachineGunner_EnemiesManager::Instance;

KESTREL_STATICS(MachineGunner_EnemiesManager) {
  MachineGunner_EnemiesManager::Instance = nullptr;
}

void MachineGunner_EnemiesManager::Awake() { Instance = this; }

KESTREL_COMPONENT(MachineGunner_EnemiesManager, Behaviour) {
}

}  // namespace game
