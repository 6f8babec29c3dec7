/*
 * Starts a mission step after a delay and, for "KillAllEnemies", moves on once the enemy list is
 * empty. Start() queues either Complete() or RunUpdateFunc(); the latter lets Update() poll
 * EnemiesManager, which in turn queues KillAllEnemiesHandling() to open Points and switch this
 * object off.
 */
#include "game/missions/PointHandling.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/EnemiesManager.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

void PointHandling::Start() {
  if (NullParent) transform()->SetParent(nullptr);
  // Both targets are found by name, so the strings must match the t.Method entries below.
  Invoke(ObjectiveName == "Complete" ? "Complete" : "RunUpdateFunc", DelayStart);
  if (engine::GameObject* line = PlayerSpeak.get()) line->SetActive(true);
}

void PointHandling::Update() {
  if (!RunUpdate || ObjectiveName != "KillAllEnemies" || !OnlyOnce) return;
  // An empty list counts as cleared even if no soldier was ever in it, so watching must not begin
  // before the list is filled.
  if (static_cast<int>(EnemiesManager::Instance->AllEnemies.size()) > 0) return;
  Invoke("KillAllEnemiesHandling", DelayEnd);
  // Without this, a new call would be queued on each frame of the DelayEnd wait.
  OnlyOnce = false;
}

void PointHandling::Complete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

void PointHandling::KillAllEnemiesHandling() {
  Points->SetActive(true);
  ObjectiveName = "";
  gameObject()->SetActive(false);
}

KESTREL_COMPONENT(PointHandling, Behaviour) {
  t.Field("Points", &PointHandling::Points);
  t.Field("ObjectiveName", &PointHandling::ObjectiveName);
  t.Field("DelayStart", &PointHandling::DelayStart);
  t.Field("DelayEnd", &PointHandling::DelayEnd);
  t.Field("RunUpdate", &PointHandling::RunUpdate);
  t.Field("NullParent", &PointHandling::NullParent);
  t.Field("PlayerSpeak", &PointHandling::PlayerSpeak);
  t.Field("OnlyOnce", &PointHandling::OnlyOnce);
  t.Method("RunUpdateFunc", &PointHandling::RunUpdateFunc);
  t.Method("Complete", &PointHandling::Complete);
  t.Method("KillAllEnemiesHandling", &PointHandling::KillAllEnemiesHandling);
}

}  // namespace game
