// The tank selection turntable: where it opens, the next and previous steps with their lock
// notices, the turning toward the chosen tank and the selection of unlocked tanks only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/vehicles/standalone/CharacterSelection.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace tank_selection {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::CharacterSelection;
using testing_support::Obj;

// Drives the tank selection table through its buttons and checks the chosen tank, the lock notice
// and the turning. The fixture stores the completed levels before it switches the table on,
// because the table picks its opening tank from them. A press changes Counter and the target angle
// at once, while the visible yaw follows over the next frames until rotating turns false. Counter
// is static, so the fixture plants a wrong value that the opening must replace.
struct Turntable {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* prev = nullptr;
  GameObject* lock = nullptr;
  engine::Text* notice = nullptr;
  CharacterSelection* table = nullptr;

  // `unlocked` lists the completed levels among 2, 4 and 7.
  explicit Turntable(const std::vector<int>& unlocked, float dt = 1.0f / 60.0f) : w(dt) {
    // Select loads this scene, so it has to exist; the one created next is active and stays so
    // when no load happens.
    w.WriteScene("Level", R"({ "objects": [] })");
    w.world().CreateScene("Tank Selection");
    for (int level : unlocked) PlayerPrefs::SetInt("Level" + std::to_string(level) + "Completed", 1);
    prev = Obj("Prev").Build();
    lock = Obj("Lock").Inactive().With<engine::Text>().Build();
    notice = lock->GetComponent<engine::Text>();
    GameObject* p = prev;
    GameObject* l = lock;
    // A turntable of an earlier visit leaves its counter behind.
    CharacterSelection::Counter = 2;
    // Inactive until SetActive below, so the button and the notice are in place when the table
    // starts.
    GameObject* go = Obj("Turntable").Inactive().With<CharacterSelection>([p, l](CharacterSelection& c) {
      c.PrevButtonObj = p;
      c.LockText = l;
    }).Build();
    table = go->GetComponent<CharacterSelection>();
    go->SetActive(true);
  }
  float Yaw() const { return table->transform()->eulerAngles().y; }
  // The limit of 2000 frames turns a table that never stops into a failure instead of an endless
  // loop. The ASSERT leaves only this function, and the calling test goes on.
  void Settle() {
    for (int i = 0; i < 2000 && table->rotating; ++i) w.StepFrames(1);
    ASSERT_FALSE(table->rotating);
  }
};

// The highest completed level decides, without the ones before it: {2, 7} opens on counter 3 at
// 270 degrees although level 4 is missing. With nothing completed, counter 0 must replace the
// planted 2.
TEST(TankSelection, OpensOnTheHighestUnlockedTankWithThePreviousButtonHidden) {
  struct Case {
    std::vector<int> unlocked;
    int counter;
    float yaw;
  };
  const Case cases[] = {
      {{}, 0, 0}, {{2}, 1, 90}, {{4}, 2, 180}, {{7}, 3, 270}, {{2, 4}, 2, 180}, {{2, 7}, 3, 270}, {{2, 4, 7}, 3, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.unlocked));
    Turntable t(c.unlocked);
    EXPECT_EQ(CharacterSelection::Counter, c.counter);
    EXPECT_EQ(t.table->to, engine::Vector3(0, c.yaw, 0));
    EXPECT_FALSE(t.prev->activeSelf());
    t.Settle();
    EXPECT_NEAR(t.Yaw(), c.yaw, 1e-3);
  }
}

struct Step {
  const char* button;
  // The target is not wrapped: the first tank is 360 when reached by Next from the fourth, and 0
  // when reached by Prev from the second.
  float toYaw;
  int counter;
  bool lockShown;
  const char* notice;  // when shown
  bool prevShown;
};

// Any text other than "Next" counts as the previous button.
void Press(Turntable& t, const char* button) {
  if (std::string(button) == "Next") t.table->NextButton();
  else t.table->PrevButton();
}

void RunSteps(Turntable& t, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(std::to_string(i) + " " + s.button);
    Press(t, s.button);
    // Holds after each press, even for Prev on the first tank, where the target does not change.
    EXPECT_TRUE(t.table->rotating);
    EXPECT_EQ(t.table->to, engine::Vector3(0, s.toYaw, 0));
    EXPECT_EQ(CharacterSelection::Counter, s.counter);
    EXPECT_EQ(t.lock->activeSelf(), s.lockShown);
    // Hidden notices are not compared, so the empty strings in the tables say nothing about the
    // text.
    if (s.lockShown) {
      EXPECT_EQ(t.notice->text, s.notice);
    }
    EXPECT_EQ(t.prev->activeSelf(), s.prevShown);
    // Each step starts from rest; pressing during a turn is covered by other tests.
    t.Settle();
  }
}

TEST(TankSelection, NextAndPreviousStepRoundTheFourTanksWithTheirLockNotices) {
  {
    SCOPED_TRACE("nothing unlocked");
    // The notice names the level after the one that unlocks the tank: completing level 2 opens
    // tank 1, shown as level 3.
    Turntable t({});
    t.Settle();
    RunSteps(t, {
                    {"Prev", 0, 0, false, "", false},  // nothing before the first tank
                    {"Next", 90, 1, true, "UNLOCK AT LEVEL 3", true},
                    {"Next", 180, 2, true, "UNLOCK AT LEVEL 5", true},
                    {"Next", 270, 3, true, "UNLOCK AT LEVEL 8", true},
                    {"Next", 360, 0, false, "", true},
                    {"Prev", 270, 3, true, "UNLOCK AT LEVEL 8", true},
                    {"Next", 360, 0, false, "", true},
                    {"Next", 90, 1, true, "UNLOCK AT LEVEL 3", true},
                    {"Prev", 0, 0, false, "", false},
                });
  }
  {
    SCOPED_TRACE("levels 2 and 7 completed");
    // Opens on the fourth tank with the button hidden, yet PrevButton called directly still steps
    // back to 180.
    Turntable t({2, 7});
    t.Settle();
    RunSteps(t, {
                    {"Prev", 180, 2, true, "UNLOCK AT LEVEL 5", true},
                    {"Prev", 90, 1, false, "", true},
                    {"Next", 180, 2, true, "UNLOCK AT LEVEL 5", true},
                    {"Next", 270, 3, false, "", true},
                    {"Next", 360, 0, false, "", true},
                });
  }
}

// Next at the full turn first snaps the turntable back to 0, so it goes on turning the same way
// instead of winding back through the other tanks.
TEST(TankSelection, NextAfterTheFullTurnSnapsToZeroBeforeTurningOn) {
  Turntable t({});
  t.Settle();
  for (int i = 0; i < 3; ++i) {
    t.table->NextButton();
    t.Settle();
  }
  t.table->NextButton();  // toward 360
  // Five frames of 1/60 s close about 7 of the 90 degrees, so the yaw is near 277 when Next is
  // pressed again.
  t.w.StepFrames(5);      // part of the way, still near 270
  ASSERT_GT(t.Yaw(), 270);
  t.table->NextButton();
  // No frame has passed since the press, so the snap to 0 happens inside NextButton itself.
  EXPECT_NEAR(t.Yaw(), 0, 1e-3);
  t.w.StepFrames(1);
  EXPECT_GT(t.Yaw(), 0);
  EXPECT_LT(t.Yaw(), 90);
  t.Settle();
  EXPECT_NEAR(t.Yaw(), 90, 1e-3);
}

// Each frame the angles close the gap by the frame time's share of it (at most all of it).
TEST(TankSelection, TheTurntableClosesTheGapByTheFrameTimeEachFrame) {
  struct Case {
    float dt, timeScale;  // frame time 0.3 at scale 5 is 1.5 s of game time
    float firstYaw, secondYaw;
  };
  // With 0.1 s the first frame covers 9 of 90 degrees and the second 8.1 of the remaining 81,
  // giving 17.1. With 0.25 s it is 22.5 and then 16.875 more. At 1.5 s the share is held at 1, so
  // the table arrives in one frame and does not overshoot.
  for (Case c : {Case{0.1f, 1, 9, 17.1f}, Case{0.25f, 1, 22.5f, 39.375f}, Case{0.3f, 5, 90, 90}}) {
    SCOPED_TRACE(c.dt * c.timeScale);
    Turntable t({}, c.dt);
    t.w.SetTimeScale(c.timeScale);
    t.Settle();
    t.table->NextButton();
    t.w.StepFrames(1);
    EXPECT_NEAR(t.Yaw(), c.firstYaw, 1e-3);
    t.w.StepFrames(1);
    EXPECT_NEAR(t.Yaw(), c.secondYaw, 1e-3);
    EXPECT_NEAR(t.table->transform()->eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(t.table->transform()->eulerAngles().z, 0, 1e-3);
  }
}

TEST(TankSelection, SelectStoresAndLoadsOnlyAnUnlockedTank) {
  struct Case {
    std::vector<int> unlocked;
    int nexts;  // presses from the opening tank
    // The stored number is Counter + 1: {7} opens on counter 3 and stores 4, and one Next from
    // there wraps to counter 0 and stores 1.
    int stored;  // 0: nothing stored, no load
  };
  const Case cases[] = {
      {{}, 0, 1}, {{}, 1, 0}, {{}, 2, 0}, {{}, 3, 0}, {{}, 4, 1},
      {{2}, 0, 2}, {{4}, 0, 3}, {{7}, 0, 4}, {{7}, 1, 1}, {{2, 4}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.unlocked) + " +" + std::to_string(c.nexts));
    Turntable t(c.unlocked);
    // No settling between presses, so the selection must follow Counter and not the angle reached
    // so far.
    for (int i = 0; i < c.nexts; ++i) t.table->NextButton();
    t.table->Select();
    // Gives a requested load one frame to take effect before the active scene is read.
    t.w.StepFrames(1);
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetInt("Tank"), c.stored);
      EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level");
    } else {
      // Asks for the key itself, so that a stored 0 would also be noticed.
      EXPECT_FALSE(PlayerPrefs::HasKey("Tank"));
      EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Tank Selection");
    }
  }
}

}  // namespace
}  // namespace tank_selection
