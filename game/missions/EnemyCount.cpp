#include "game/missions/EnemyCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

namespace game {

engine::Ref<EnemyCount> EnemyCount::Instance;

KESTREL_STATICS(EnemyCount) {
  EnemyCount::Instance = nullptr;
}

void EnemyCount::Awake() {
  Instance = this;
  Counter = 0;
}
void EnemyCount::Start() {}
void EnemyCount::ActiveObjectivePanel() {}
void EnemyCount::LevelCompleteOrNot() {}
void EnemyCount::DeactiveObjectivePanel() {}
void EnemyCount::CollisionPointActive_Delay() {}
void EnemyCount::LevelComplete() {}
bool EnemyCount::IsObjectivesComplete() { return true; }

KESTREL_COMPONENT(EnemyCount, Behaviour) {
  t.Field("Counter", &EnemyCount::Counter);
  t.Field("KillAllEnemies", &EnemyCount::KillAllEnemies);
  t.Field("EnemyLeft", &EnemyCount::EnemyLeft);
  t.Field("ObjectiveKillAllEnemies", &EnemyCount::ObjectiveKillAllEnemies);
  t.Field("AllObjectivesCompletes", &EnemyCount::AllObjectivesCompletes);
  t.Field("CollisionPoint", &EnemyCount::CollisionPoint);
  t.Field("killAllEnemies_EnemiesInstantiatingMission", &EnemyCount::killAllEnemies_EnemiesInstantiatingMission);
  t.Field("BossLevel", &EnemyCount::BossLevel);
  t.Field("TotalEnemies", &EnemyCount::TotalEnemies);
  t.Field("PlayerCharacterSpeakObj", &EnemyCount::PlayerCharacterSpeakObj);
  t.Field("PlayerCharacterSpeak_InEnemyKill", &EnemyCount::PlayerCharacterSpeak_InEnemyKill);
  t.Method("ActiveObjectivePanel", &EnemyCount::ActiveObjectivePanel);
  t.Method("LevelCompleteOrNot", &EnemyCount::LevelCompleteOrNot);
  t.Method("DeactiveObjectivePanel", &EnemyCount::DeactiveObjectivePanel);
  t.Method("CollisionPointActive_Delay", &EnemyCount::CollisionPointActive_Delay);
  t.Method("LevelComplete", &EnemyCount::LevelComplete);
}

}  // namespace game
