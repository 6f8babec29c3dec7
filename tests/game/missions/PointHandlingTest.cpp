// The timed objective starter on a small rig: what each objective name does after its delays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/PointHandling.h"
#include "game/missions/TempGameManager.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace point_handling_test {

using engine::GameObject;
using testing_support::Obj;

// Time runs from the starter's activation, with DelayStart 1 and DelayEnd 2. The first look comes
// at about 1.1 s, after the first delay, and the second at about 3.2 s, after both.
TEST(PointHandling, EachObjectiveNameActsAfterItsDelays) {
  struct Case {
    std::string name;
    std::string objective;
    bool soldierLeft;
    bool completes;     // the level completes after DelayStart
    bool opensPoints;   // Points shown after DelayStart + DelayEnd
  };
  const std::vector<Case> cases = {
      {"complete", "Complete", false, true, false},
      {"kill all, none left", "KillAllEnemies", false, false, true},
      {"kill all, one left", "KillAllEnemies", true, false, false},
      {"any other name only starts watching", "Reach", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    // This object stays inactive, so Instance is assigned by hand.
    TempGameManager::Instance = Obj("Level").Inactive().With<TempGameManager>().Build()->GetComponent<TempGameManager>();
    Obj("End Screens").With<GameOverAndCompleteHandler>().Build();
    auto* registry = Obj("Enemy Manager").With<EnemiesManager>().Build()->GetComponent<EnemiesManager>();
    GameObject* points = Obj("Next Points").Inactive().Build();
    GameObject* speak = Obj("Speak").Inactive().Build();
    // The starter begins inactive under a holder: its fields can be filled in before it runs, and
    // NullParent has a parent to detach it from.
    GameObject* holder = Obj("Holder").Children({Obj("Starter").Inactive()}).Build();
    GameObject* starter = holder->transform()->GetChild(0)->gameObject();
    auto* s = starter->AddComponent<PointHandling>();
    s->ObjectiveName = c.objective;
    s->DelayStart = 1;
    s->DelayEnd = 2;
    s->NullParent = true;
    s->Points = points;
    s->PlayerSpeak = speak;
    w.StepFrames(1);
    // The soldier is put on the list by hand before the starter runs; one entry is enough to keep
    // KillAllEnemies from opening the points.
    if (c.soldierLeft) registry->AllEnemies.push_back(Obj("Soldier").With<EnemyAI>().Build()->GetComponent<EnemyAI>());
    starter->SetActive(true);
    w.StepFrames(1);
    EXPECT_EQ(starter->transform()->parent(), nullptr);
    EXPECT_TRUE(speak->activeSelf());
    w.StepSeconds(1.1f);
    // Reads the log afresh at each call and counts matches, so completing twice would fail as well
    // as not completing.
    const auto completions = [&w] {
      return std::count_if(w.logs().begin(), w.logs().end(),
                           [](const testing_support::LogLine& l) { return l.text == "Level complete"; });
    };
    EXPECT_EQ(completions(), c.completes ? 1 : 0);
    // Watching begins for each name but Complete, even for Reach, which then opens nothing.
    EXPECT_EQ(s->RunUpdate, !c.completes);
    w.StepSeconds(2.1f);
    EXPECT_EQ(points->activeSelf(), c.opensPoints);
    // The starter switches itself off only when it opens the points; after completing the level it
    // stays active.
    EXPECT_EQ(starter->activeSelf(), !c.opensPoints);
    if (c.opensPoints) {
      EXPECT_EQ(s->ObjectiveName, "");
    }
  }
}

}  // namespace point_handling_test
}  // namespace game
