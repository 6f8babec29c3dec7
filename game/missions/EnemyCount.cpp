#include "game/missions/EnemyCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<EnemyCount> EnemyCount::Instance;

KESTREL_STATICS(EnemyCount) {
  EnemyCount::Instance = nullptr;
}

void EnemyCount::Awake() { Instance = this; }
void EnemyCount::ActiveObjectivePanel() {}

KESTREL_COMPONENT(EnemyCount, Behaviour) {
  t.Field("Counter", &EnemyCount::Counter);
  t.Field("KillAllEnemies", &EnemyCount::KillAllEnemies);
  t.Field("BossLevel", &EnemyCount::BossLevel);
  t.Field("EnemyLeft", &EnemyCount::EnemyLeft);
  t.Field("PlayerCharacterSpeak_InEnemyKill", &EnemyCount::PlayerCharacterSpeak_InEnemyKill);
  t.Method("ActiveObjectivePanel", &EnemyCount::ActiveObjectivePanel);
}

}  // namespace game
