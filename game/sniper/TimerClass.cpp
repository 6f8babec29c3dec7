/*
 * Counts a mission clock down through a repeating call made by name, shows it as minutes and
 * seconds, and lets the mission flags decide what happens at zero: complete the level, fail it,
 * switch on a follow-up object, or wait for the enemies to be gone. Update calls TimeOut in each
 * frame that finds the time at or below zero, so the waiting works by polling.
 */
#include "game/sniper/TimerClass.h"

#include <cmath>
#include <cstdio>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/ai/EnemiesManager.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"

namespace game {

engine::Ref<TimerClass> TimerClass::Instance;
bool TimerClass::TimerOver = false;

KESTREL_STATICS(TimerClass) {
  TimerClass::Instance = nullptr;
  TimerClass::TimerOver = false;
}

// Floors to whole minutes and leaves the rest as seconds: 125 becomes 2 and 5, written 2:05.
void TimerClass::ComputeDisplay() {
  minutes = static_cast<int>(std::floor(time / 60.0f));
  seconds = static_cast<int>(std::floor(time - static_cast<float>(minutes) * 60.0f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
  now = buf;
}

void TimerClass::Start() {
  Instance = this;
  ComputeDisplay();
  InvokeRepeating("decreaseTimeRemaining", 1, 1);
}

// A deactivated clock stops counting (delayed calls outlive deactivation otherwise).
void TimerClass::OnDisable() { CancelInvoke("decreaseTimeRemaining"); }

void TimerClass::decreaseTimeRemaining() {
  time -= 1;
  ComputeDisplay();
}

void TimerClass::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

// The first matching flag wins, so HostageRescue or ProtectDoctor completes the level even when
// PointForEnemies is set too.
void TimerClass::TimeOut() {
  TimerOver = true;
  if (HostageRescue || ProtectDoctor) {
    LevelComplete();
    return;
  }
  if (PointForEnemies) {
    GameOverAndCompleteHandler::Instance->GameOverFunc();
    return;
  }
  if (ProtectFriendly) {
    LevelComplete();
    return;
  }
  if (!PointForEnemies2) {
    ObjInstantiateZombiesForKillingFriendlyPlayer->SetActive(true);
    gameObject()->SetActive(false);
    return;
  }
  EnemiesManager* manager = EnemiesManager::instance.get();
  // Returning here leaves the decision to the next frame's call, until the enemy list is empty.
  if (!manager || !manager->AllEnemies.empty()) return;
  // Completion waits one second, or for the length of the spoken line when there is one to play.
  float delay = 1;
  if (engine::GameObject* line = PlayerCharacterSpeakObj.get(); line && objectives::PlayerCanSpeak()) {
    line->SetActive(true);
    delay = objectives::LineLength(*line, false);
    if (engine::PlayerPrefs::GetInt("LevelSelected") == 4) delay += 1;
  }
  Invoke("LevelComplete", delay);
}

void TimerClass::Update() {
  if (time <= 0) TimeOut();
  // Negative time never reaches the text, which keeps the last value shown.
  if (time >= 0) {
    ComputeDisplay();
    txt->text = now;
  }
}

KESTREL_COMPONENT(TimerClass, Behaviour) {
  using M = TimerClass;
  t.Field("time", &M::time);
  t.Field("minutes", &M::minutes);
  t.Field("seconds", &M::seconds);
  t.Field("now", &M::now);
  t.Field("txt", &M::txt);
  t.Field("HostageRescue", &M::HostageRescue);
  t.Field("ProtectDoctor", &M::ProtectDoctor);
  t.Field("PointForEnemies", &M::PointForEnemies);
  t.Field("ProtectFriendly", &M::ProtectFriendly);
  t.Field("PointForEnemies2", &M::PointForEnemies2);
  t.Field("ObjInstantiateZombiesForKillingFriendlyPlayer", &M::ObjInstantiateZombiesForKillingFriendlyPlayer);
  t.Field("PlayerCharacterSpeakObj", &M::PlayerCharacterSpeakObj);
  t.Method("decreaseTimeRemaining", &M::decreaseTimeRemaining);
  t.Method("LevelComplete", &M::LevelComplete);
}

}  // namespace game
