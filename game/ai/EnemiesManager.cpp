#include "game/ai/EnemiesManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/LineFade.h"

namespace game {

engine::Ref<EnemiesManager> EnemiesManager::Instance;
engine::Ref<EnemiesManager> EnemiesManager::instance;
bool EnemiesManager::EnemyCanShoot = true;
bool EnemiesManager::RunUpdate = true;

KESTREL_STATICS(EnemiesManager) {
  EnemiesManager::Instance = nullptr;
  EnemiesManager::instance = nullptr;
  EnemiesManager::EnemyCanShoot = true;
  EnemiesManager::RunUpdate = true;
}

EnemiesManager* EnemiesManager::GetInstance() { return instance.get(); }
void EnemiesManager::Awake() { instance = this; }
void EnemiesManager::Start() { Instance = this; }
void EnemiesManager::FreezeEnemies() {}
void EnemiesManager::UnFreezeEnemies() {}
void EnemiesManager::ClearEnemies() {}
void EnemiesManager::Check_To_Disable_The_Enemy_Voice() {}
void EnemiesManager::RemoveThisTrail(Tracerline::LineFade*) {}
void EnemiesManager::UpdateListOfChaseEnemies() {}
engine::Sequence EnemiesManager::SteppingCycle() { co_return; }
engine::Sequence EnemiesManager::BatchStep() { co_return; }

KESTREL_COMPONENT(EnemiesManager, Behaviour) {
}

}  // namespace game
