/*
 * The two buttons move the target yaw and Counter together, and Update eases the turntable toward
 * that yaw over the following frames. Counter changes at once, so Select acts on the tank being
 * turned to, even in mid-turn. Locks are read from the stored level-completed keys, the same form
 * of key that GameOverAndCompleteHandler2 writes.
 */
#include "game/vehicles/standalone/CharacterSelection.h"

#include <array>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace game {

int CharacterSelection::Counter = 0;

KESTREL_STATICS(CharacterSelection) { CharacterSelection::Counter = 0; }

namespace turntable {

struct Tank {
  float yaw;
  const char* unlockKey;  // null: always unlocked
  const char* notice;
};

// The index is the value of Counter and the yaw is 90 times the index. Tank 1, for example, opens
// once Level2Completed is stored as 1.
constexpr std::array<Tank, 4> kTanks{{
    {0, nullptr, ""},
    {90, "Level2Completed", "UNLOCK AT LEVEL 3"},
    {180, "Level4Completed", "UNLOCK AT LEVEL 5"},
    {270, "Level7Completed", "UNLOCK AT LEVEL 8"},
}};

bool Unlocked(int tank) {
  // An index outside 0 to 3 throws here.
  const Tank& t = kTanks.at(static_cast<size_t>(tank));
  return !t.unlockKey || engine::PlayerPrefs::GetInt(t.unlockKey) == 1;
}

}  // namespace turntable

void CharacterSelection::Awake() {
  PrevButtonObj->SetActive(false);
  // NewUnlocked changes Counter only for tanks 1 to 3, so tank 0 has to be set beforehand.
  Counter = 0;
  NewUnlocked();
}

// The loop runs to the end without stopping at a locked tank: with tanks 1 and 3 unlocked and 2
// locked, it ends on 3.
void CharacterSelection::NewUnlocked() {
  rotating = true;
  // Opens on the highest unlocked tank.
  for (int tank = 1; tank < static_cast<int>(turntable::kTanks.size()); ++tank) {
    if (!turntable::Unlocked(tank)) continue;
    Counter = tank;
    to.y = turntable::kTanks.at(static_cast<size_t>(tank)).yaw;
  }
}

void CharacterSelection::Update() {
  if (!rotating) return;
  engine::Transform& self = *transform();
  const engine::Vector3 current = self.eulerAngles();
  // The angles are compared as plain numbers, not by the shortest arc, which is why a target of
  // 360 differs from 0.
  if (glm::length(current - to) > 0.01f) {
    // Each frame covers a share of the remaining angle equal to the frame time: 90 degrees to go
    // at 0.02 s gives 1.8. The clamp stops a frame longer than a second from overshooting.
    self.SetEulerAngles(current + (to - current) * engine::Mathf::Clamp01(engine::Time::deltaTime));
  } else {
    // Easing alone only creeps closer, so the last hundredth of a degree is snapped and the
    // turning ends.
    self.SetEulerAngles(to);
    rotating = false;
  }
}

void CharacterSelection::HideLock() { LockText->SetActive(false); }

void CharacterSelection::LockCheck(int tank) {
  if (turntable::Unlocked(tank)) {
    HideLock();
    return;
  }
  LockText->SetActive(true);
  engine::Text& notice = *engine::Ref<engine::Text>(LockText->GetComponent<engine::Text>());
  notice.text = turntable::kTanks.at(static_cast<size_t>(tank)).notice;
}

// The step is chosen from the target yaw, not from the current rotation, so quick presses advance
// one tank each without waiting for the turn.
void CharacterSelection::NextButton() {
  rotating = true;
  const float yaw = to.y;
  if (yaw == 0) {
    to.y = 90;
    Counter = 1;
    LockCheck(1);
  } else if (yaw > 0 && yaw <= 90) {
    to.y = 180;
    Counter = 2;
    LockCheck(2);
  } else if (yaw > 90 && yaw <= 180) {
    to.y = 270;
    Counter = 3;
    LockCheck(3);
  } else if (yaw > 180 && yaw <= 270) {
    // 360 shows tank 0 again but keeps the turn going upward from 270; a target of 0 would spin
    // the table back through the other tanks.
    to.y = 360;
    Counter = 0;
    HideLock();
  } else if (yaw == 360) {
    // Back round from the full turn: start again from 0 so the turntable keeps turning one way.
    transform()->SetEulerAngles({0, 0, 0});
    to.y = 90;
    Counter = 1;
    LockCheck(1);
  }
  PrevButtonObj->SetActive(true);
}

// There is no step below 0. From 360 the table goes back to 270 and tank 3.
void CharacterSelection::PrevButton() {
  rotating = true;
  const float yaw = to.y;
  if (yaw == 360) {
    to.y = 270;
    Counter = 3;
    LockCheck(3);
  } else if (yaw > 180 && yaw <= 270) {
    to.y = 180;
    Counter = 2;
    LockCheck(2);
  } else if (yaw > 90 && yaw <= 180) {
    to.y = 90;
    Counter = 1;
    LockCheck(1);
  } else if (yaw > 0 && yaw <= 90) {
    to.y = 0;
    Counter = 0;
    HideLock();
  }
  // Tank 0 can stand at 0 or at 360, and only at 0 is there nothing to go back to.
  PrevButtonObj->SetActive(to.y > 0);
}

void CharacterSelection::Select() {
  if (!turntable::Unlocked(Counter)) return;
  // Stored counting from 1, so Counter 2 is saved as 3.
  engine::PlayerPrefs::SetInt("Tank", Counter + 1);
  engine::SceneManager::LoadScene("Level");
}

KESTREL_COMPONENT(CharacterSelection, Behaviour) {
  t.Field("rotating", &CharacterSelection::rotating);
  t.Field("to", &CharacterSelection::to);
  t.Field("PrevButtonObj", &CharacterSelection::PrevButtonObj);
  t.Field("LockText", &CharacterSelection::LockText);
  t.Method("NextButton", &CharacterSelection::NextButton);
  t.Method("PrevButton", &CharacterSelection::PrevButton);
  t.Method("Select", &CharacterSelection::Select);
  t.Method("NewUnlocked", &CharacterSelection::NewUnlocked);
}

}  // namespace game
