/*
 * Counts down the objective targets grouped under this object and ends the level when none are
 * left. Awake takes the count from the direct children, CountDown lowers it, and
 * ActiveObjectivePanel shows the ticked objective and passes on to LevelCompleteOrNot, which
 * queues the complete screen.
 */
#include "game/missions/EnemyCount1.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/sniper/Gun.h"

namespace game {

engine::Ref<EnemyCount1> EnemyCount1::Instance;

KESTREL_STATICS(EnemyCount1) {
  EnemyCount1::Instance = nullptr;
}

void EnemyCount1::Awake() {
  Instance = this;
  Counter = transform()->childCount();
  if (engine::Text* left = EnemyLeft.get()) objectives::ShowCount(*left, Counter);
}

void EnemyCount1::CountDown() {
  Counter -= 1;
  if (engine::Text* left = EnemyLeft.get()) left->text = std::to_string(Counter);
  // With 3 targets the third call reaches 0 and opens the panel; a fourth would make it -1 and
  // open it again.
  if (Counter <= 0) ActiveObjectivePanel();
}

void EnemyCount1::ActiveObjectivePanel() {
  if (engine::GameObject* entry = ObjectiveKillAllEnemies.get()) {
    objectives::Tick(*entry).SetActive(true);
    objectives::Panel(*entry).SetActive(true);
    // Queued only when there is an entry, because DeactiveObjectivePanel uses the entry without
    // testing it. ShowNextObj therefore also appears only in levels that have one.
    Invoke("DeactiveObjectivePanel", 2);
  }
  LevelCompleteOrNot();
}

void EnemyCount1::DeactiveObjectivePanel() {
  if (engine::GameObject* next = ShowNextObj.get()) next->SetActive(true);
  objectives::Panel(*ObjectiveKillAllEnemies).SetActive(false);
}

bool EnemyCount1::IsObjectivesComplete() {
  return objectives::AllDone(AllObjectivesCompletes, CollisionPoint, false);
}

void EnemyCount1::LevelCompleteOrNot() {
  // Sniper levels test no other objective.
  if (!Gun::Instance && !IsObjectivesComplete()) return;
  // Two seconds without a spoken line; with one, the complete screen waits for the line's length
  // instead.
  float delay = 2;
  engine::GameObject* line = PlayerCharacterSpeakObj.get();
  if (line && objectives::PlayerCanSpeak()) {
    line->SetActive(true);
    delay = objectives::LineLength(*line, false);
  }
  Invoke("LevelComplete", delay);
}

void EnemyCount1::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(EnemyCount1, Behaviour) {
  t.Field("Counter", &EnemyCount1::Counter);
  t.Field("KillAllEnemies", &EnemyCount1::KillAllEnemies);
  t.Field("EnemyLeft", &EnemyCount1::EnemyLeft);
  t.Field("ObjectiveKillAllEnemies", &EnemyCount1::ObjectiveKillAllEnemies);
  t.Field("AllObjectivesCompletes", &EnemyCount1::AllObjectivesCompletes);
  t.Field("CollisionPoint", &EnemyCount1::CollisionPoint);
  t.Field("PlayerCharacterSpeakObj", &EnemyCount1::PlayerCharacterSpeakObj);
  t.Field("ShowNextObj", &EnemyCount1::ShowNextObj);
  t.Method("ActiveObjectivePanel", &EnemyCount1::ActiveObjectivePanel);
  t.Method("LevelCompleteOrNot", &EnemyCount1::LevelCompleteOrNot);
  t.Method("DeactiveObjectivePanel", &EnemyCount1::DeactiveObjectivePanel);
  t.Method("LevelComplete", &EnemyCount1::LevelComplete);
}

}  // namespace game
