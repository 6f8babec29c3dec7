#pragma once
// Level scenes open with their briefing. Tests about something else take its lines away before
// the first frame (the level is then handed over at once), or press through it as a player would.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/missions/TempGameManager.h"
#include "game/story/DialogueHandling.h"
#include "support/TestWorld.h"

namespace testing_support {

// Call after loading the scene, before its first frame.
inline void SkipBriefing() {
  for (auto* dialogue : engine::FindObjectsOfType<game::DialogueHandling>()) dialogue->Text.clear();
}

// Steps frames and presses the next button whenever it shows, until the level is handed over
// (at most `limitSeconds`).
inline void PlayThroughBriefing(TestWorld& w, float limitSeconds = 30) {
  auto dialogues = engine::FindObjectsOfType<game::DialogueHandling>();
  ASSERT_FALSE(dialogues.empty());
  game::DialogueHandling* dialogue = dialogues.front();
  for (float t = 0; t < limitSeconds && !game::TempGameManager::CutsceneOver; t += 0.1f) {
    w.StepSeconds(0.1f);
    engine::GameObject* next = dialogue->NextButtonObj.get();
    if (next && next->activeInHierarchy()) next->GetComponent<engine::Button>()->Click();
  }
  ASSERT_TRUE(game::TempGameManager::CutsceneOver) << "the briefing never ended";
}

}  // namespace testing_support
