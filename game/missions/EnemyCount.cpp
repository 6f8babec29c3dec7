/*
 * Works out how many enemies a level has and carries its end from the last kill to the complete
 * screen. Start takes the count from the direct children in soldier and boss levels and from the
 * spawn positions of the waves in wave levels. ActiveObjectivePanel and LevelCompleteOrNot both
 * test the remaining objectives and, if they are done, queue LevelComplete, which hands over to
 * GameOverAndCompleteHandler.
 */
#include "game/missions/EnemyCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/missions/TempGameManager.h"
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

void EnemyCount::Start() {
  // TempGameManager::Instance is read without a test, so it must be set before this Start runs.
  if (!TempGameManager::Instance->ControlSniper) {
    Counter = transform()->childCount();
    if (engine::Text* left = EnemyLeft.get()) objectives::ShowCount(*left, Counter);
    return;
  }
  // A wave component on this same object wins over the reference set in the scene, which is used
  // only when there is none here.
  if (auto* waves = GetComponent<KillAllEnemies_EnemiesInstantiatingMission>()) {
    killAllEnemies_EnemiesInstantiatingMission = waves;
  }
  KillAllEnemies_EnemiesInstantiatingMission* waves = killAllEnemies_EnemiesInstantiatingMission.get();
  if (!waves) {
    // A sniper level without waves is a boss level: only "Boss" counts.
    Counter = transform()->childCount();
    BossLevel = true;
    return;
  }
  // Endless waves: nothing to count down; every kill tests the level.
  if (waves->Loop) return;
  for (const auto& wave : waves->enemiesInstantiation) {
    // One enemy per spawn position: waves with 3, 4 and 5 positions add 12 to TotalEnemies.
    TotalEnemies += static_cast<int>(wave.PositionsOfInstantiation.size());
  }
  Counter = TotalEnemies;
  if (engine::Text* left = EnemyLeft.get()) {
    engine::GameObject& label = objectives::Label(*left);
    label.SetActive(true);
    engine::Text* labelText = label.GetComponent<engine::Text>();
    if (!labelText) throw engine::MissingReference("\"" + label.GetName() + "\" has no Text for the label");
    labelText->text = "Enemy Left : ";
    objectives::ShowCount(*left, Counter);
  }
}

void EnemyCount::ActiveObjectivePanel() {
  if (engine::GameObject* entry = ObjectiveKillAllEnemies.get()) {
    objectives::Tick(*entry).SetActive(true);
    objectives::Panel(*entry).SetActive(true);
  }
  // Queued even without an objective entry, since DeactiveObjectivePanel tests for it again. The
  // level test below does not wait for the panel to close.
  Invoke("DeactiveObjectivePanel", 2);
  LevelCompleteOrNot();
}

void EnemyCount::DeactiveObjectivePanel() {
  if (engine::GameObject* entry = ObjectiveKillAllEnemies.get()) objectives::Panel(*entry).SetActive(false);
}

bool EnemyCount::IsObjectivesComplete() {
  return objectives::AllDone(AllObjectivesCompletes, CollisionPoint, false);
}

void EnemyCount::LevelCompleteOrNot() {
  // A failed test is not repeated from here: the level ends only when a later caller asks again.
  if (!IsObjectivesComplete()) return;
  float delay = 2;
  if (objectives::PlayerCanSpeak()) {
    if (objectives::SniperLevel(1)) {
      // The line of this level is started by CollisionPoint instead, so the level completes 1 + 3
      // = 4 seconds from now, or 4.2 in Chinese.
      Invoke("CollisionPointActive_Delay", 1);
      return;
    }
    if (engine::GameObject* line = PlayerCharacterSpeakObj.get()) {
      line->SetActive(true);
      delay = objectives::LineLength(*line, objectives::ChineseLanguage());
    }
  }
  Invoke("LevelComplete", delay);
}

void EnemyCount::CollisionPointActive_Delay() {
  // Reached only on the first sniper level's path, which therefore needs CollisionPoint to be set.
  CollisionPoint->SetActive(true);
  Invoke("LevelComplete", objectives::ChineseLanguage() ? 3.2f : 3.0f);
}

void EnemyCount::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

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
  // The Invoke calls above use these strings, so renaming a delayed method means changing its name
  // in both places.
  t.Method("ActiveObjectivePanel", &EnemyCount::ActiveObjectivePanel);
  t.Method("LevelCompleteOrNot", &EnemyCount::LevelCompleteOrNot);
  t.Method("DeactiveObjectivePanel", &EnemyCount::DeactiveObjectivePanel);
  t.Method("CollisionPointActive_Delay", &EnemyCount::CollisionPointActive_Delay);
  t.Method("LevelComplete", &EnemyCount::LevelComplete);
}

}  // namespace game
