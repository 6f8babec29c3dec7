/*
 * Counts the models under this object down to zero and then decides how the level ends. Start sets
 * the counter, CountDown lowers it, and LevelCompleteOrNot either requires the other objectives to
 * be done or goes straight to a delayed LevelComplete.
 */
#include "game/missions/CameraCount.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"

namespace game {

engine::Ref<CameraCount> CameraCount::Instance;

KESTREL_STATICS(CameraCount) {
  CameraCount::Instance = nullptr;
}

// Takes direct children only, and only once. A model lost later changes the counter through
// CountDown, not by leaving the hierarchy.
void CameraCount::Start() {
  Instance = this;
  Counter = transform()->childCount();
  if (engine::Text* left = EnemyLeft.get()) objectives::ShowCount(*left, Counter);
}

void CameraCount::CountDown() {
  Counter -= 1;
  if (engine::Text* left = EnemyLeft.get()) left->text = std::to_string(Counter);
  if (Counter <= 0) LevelCompleteOrNot();
}

void CameraCount::ActiveObjectivePanel() {
  objectives::Tick(*ObjectiveKillAllEnemies).SetActive(true);
  objectives::Panel(*ObjectiveKillAllEnemies).SetActive(true);
  // Only the panel goes away after 2 seconds; the tick stays on.
  Invoke("DeactiveObjectivePanel", 2);
  LevelCompleteOrNot();
}

void CameraCount::DeactiveObjectivePanel() { objectives::Panel(*ObjectiveKillAllEnemies).SetActive(false); }

bool CameraCount::IsObjectivesComplete() {
  return objectives::AllDone(AllObjectivesCompletes, CollisionPoint, true);
}

void CameraCount::LevelCompleteOrNot() {
  // Tested first in every case: an open objective shows its point even when the answer is unused.
  const bool done = IsObjectivesComplete();
  // When the other objectives matter and one is open, nothing is scheduled, so a later call has to
  // test again.
  if (!DonotCheckOtherObjective) {
    if (done) Invoke("LevelComplete", 2);
    return;
  }
  engine::GameObject* line = PlayerCharacterSpeakObj.get();
  if (!line || !objectives::PlayerCanSpeak()) {
    Invoke("LevelComplete", 2);
    return;
  }
  line->SetActive(true);
  // Completion waits for the spoken line: a length of 4 seconds gives a delay of 4, or 5 when
  // SniperLevel(3) holds.
  Invoke("LevelComplete", objectives::LineLength(*line, false) + (objectives::SniperLevel(3) ? 1.0f : 0.0f));
}

void CameraCount::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(CameraCount, Behaviour) {
  t.Field("Counter", &CameraCount::Counter);
  t.Field("EnemyLeft", &CameraCount::EnemyLeft);
  t.Field("ObjectiveKillAllEnemies", &CameraCount::ObjectiveKillAllEnemies);
  t.Field("AllObjectivesCompletes", &CameraCount::AllObjectivesCompletes);
  t.Field("CollisionPoint", &CameraCount::CollisionPoint);
  t.Field("PlayerCharacterSpeakObj", &CameraCount::PlayerCharacterSpeakObj);
  t.Field("DonotCheckOtherObjective", &CameraCount::DonotCheckOtherObjective);
  t.Method("ActiveObjectivePanel", &CameraCount::ActiveObjectivePanel);
  t.Method("LevelCompleteOrNot", &CameraCount::LevelCompleteOrNot);
  t.Method("DeactiveObjectivePanel", &CameraCount::DeactiveObjectivePanel);
  t.Method("LevelComplete", &CameraCount::LevelComplete);
}

}  // namespace game
