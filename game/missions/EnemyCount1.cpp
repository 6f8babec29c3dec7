#include "game/missions/EnemyCount1.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<EnemyCount1> EnemyCount1::Instance;

KESTREL_STATICS(EnemyCount1) {
  EnemyCount1::Instance = nullptr;
}

void EnemyCount1::Awake() { Instance = this; }
void EnemyCount1::ActiveObjectivePanel() {}

void EnemyCount1::CountDown() {
  Counter -= 1;
  if (engine::Text* left = EnemyLeft.get()) left->text = std::to_string(Counter);
  if (Counter <= 0) ActiveObjectivePanel();
}

KESTREL_COMPONENT(EnemyCount1, Behaviour) {
  t.Field("Counter", &EnemyCount1::Counter);
  t.Field("KillAllEnemies", &EnemyCount1::KillAllEnemies);
  t.Field("BossLevel", &EnemyCount1::BossLevel);
  t.Field("EnemyLeft", &EnemyCount1::EnemyLeft);
  t.Field("PlayerCharacterSpeak_InEnemyKill", &EnemyCount1::PlayerCharacterSpeak_InEnemyKill);
  t.Method("ActiveObjectivePanel", &EnemyCount1::ActiveObjectivePanel);
}

}  // namespace game
