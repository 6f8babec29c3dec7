// The mission clock (display, outcome per mission kind, the wait for the last enemy) and the
// escape zone with its fail bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/BarForCompletingAndOverGame.h"
#include "game/sniper/EnemyCollisionBar.h"
#include "game/sniper/TimerClass.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// Tests the mission clock and the escape zone against a real enemy manager, reading the outcome
// from the log lines "Level complete" and "Game over". Mission builds the managers and runs one
// frame, then Timer and Soldier add a clock or an enemy. The clock tests step time past zero and
// compare the text, the log and the active objects. EscapeZone extends Mission with a bar, a zone
// and an enemy counter, and its soldiers are handed straight to the zone's trigger handler. The
// constant is the voice line's length in seconds, which the last clock test uses as a waiting
// time.
constexpr float kLine = 3.0f;

struct Mission {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioClip clip{"timer line", kLine};
  EnemiesManager* manager = nullptr;

  Mission() {
    TempGameManager::Instance = Obj("Level").Inactive().With<TempGameManager>().Build()->GetComponent<TempGameManager>();
    Obj("End Screens").With<GameOverAndCompleteHandler>().Build();
    manager = Obj("Enemy Manager").With<EnemiesManager>([](EnemiesManager& m) { m.Paused = true; })
                  .Build()->GetComponent<EnemiesManager>();
    w.StepFrames(1);
  }

  int Logged(const std::string& text) const {
    // Compares whole lines, so a message that merely contains the text is not counted.
    return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(),
                                          [&](const testing_support::LogLine& l) { return l.text == text; }));
  }

  TimerClass* Timer(float start, std::function<void(TimerClass&)> init = {}) {
    // The start time is set before init runs, so a test's own set-up can still change it. The text
    // is linked after the build, once both components exist, and before the clock's next frame.
    GameObject* obj = Obj("Timer").With<engine::Text>().With<TimerClass>([&](TimerClass& t) {
      t.time = start;
      if (init) init(t);
    }).Build();
    auto* timer = obj->GetComponent<TimerClass>();
    timer->txt = obj->GetComponent<engine::Text>();
    return timer;
  }

  // A live soldier the manager knows about.
  EnemyAI* Soldier(const std::string& name = "Soldier") {
    // Stats and AI are disabled, so the soldier does nothing by itself and changes only through
    // what a test or the zone does to it.
    GameObject* s = Obj(name).With<engine::CapsuleCollider>().With<CharacterStats>([](CharacterStats& c) { c.SetEnabled(false); })
                        .With<EnemyAI>([](EnemyAI& ai) { ai.SetEnabled(false); })
                        .Children({Obj("Head").With<engine::CapsuleCollider>()}).Build();
    auto* ai = s->GetComponent<EnemyAI>();
    ai->Head = s->transform()->GetChild(0)->gameObject();
    // Entered in both lists, because an escape is expected to take the soldier out of each.
    manager->AllEnemies.push_back(ai);
    manager->toTick.push_back(ai);
    return ai;
  }
};

TEST(MissionTimer, ShowsMinutesAndTwoDigitSecondsCountingDownEachSecond) {
  struct Case {
    float start;
    float after;
    std::string first;
    std::string later;
  };
  // Each row crosses a different edge: 130 is 2:10 and falls to a full minute, 65 - 6 = 59 drops
  // below a minute and keeps two digits, and 9 runs down to zero.
  const std::vector<Case> cases = {
      {130, 10, "2:10", "2:00"},
      {65, 6, "1:05", "0:59"},
      {9, 9, "0:09", "0:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Mission m;
    TimerClass* timer = m.Timer(c.start, [](TimerClass& t) { t.PointForEnemies2 = true; });
    // A null entry is enough to keep the list from being empty, so the kill-all kind does not
    // complete when the third row reaches 0.
    m.manager->AllEnemies.push_back(nullptr);  // someone is still out there
    m.w.StepFrames(1);
    EXPECT_EQ(TimerClass::Instance.get(), timer);
    EXPECT_EQ(timer->txt->text, c.first);
    // The extra 0.05 puts the check just after a one-second tick instead of right on it, leaving
    // time for the text to follow.
    m.w.StepSeconds(c.after + 0.05f);
    EXPECT_EQ(timer->time, c.start - c.after);
    EXPECT_EQ(timer->txt->text, c.later);
    EXPECT_EQ(timer->now, c.later);
  }
}

TEST(MissionTimer, RunningOutAppliesTheMissionKind) {
  enum class Kind { Hostage, Doctor, HoldBack, Friendly, SecondWave };
  struct Case {
    std::string name;
    Kind kind;
    int completes;
    int gameOvers;
  };
  const std::vector<Case> cases = {
      {"hostage rescue wins", Kind::Hostage, 1, 0},
      {"protect the doctor wins", Kind::Doctor, 1, 0},
      {"hold the enemies back loses", Kind::HoldBack, 0, 1},
      {"protect a friendly wins", Kind::Friendly, 1, 0},
      {"no kind: the second wave", Kind::SecondWave, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mission m;
    GameObject* wave = Obj("Second Wave").Inactive().Build();
    TimerClass* timer = m.Timer(2, [&](TimerClass& t) {
      t.HostageRescue = c.kind == Kind::Hostage;
      t.ProtectDoctor = c.kind == Kind::Doctor;
      t.PointForEnemies = c.kind == Kind::HoldBack;
      t.ProtectFriendly = c.kind == Kind::Friendly;
      t.ObjInstantiateZombiesForKillingFriendlyPlayer = wave;
    });
    // From 2, one tick has passed and 1 is left, so no outcome is due. TimerOver is static and was
    // left true by the previous row, so it must have been cleared by now.
    m.w.StepSeconds(1.5f);
    EXPECT_FALSE(TimerClass::TimerOver);
    EXPECT_EQ(m.Logged("Level complete") + m.Logged("Game over"), 0);
    // The frame after the second call shows 0:00 and applies the outcome.
    while (timer->time > 0) m.w.StepFrames(1);
    m.w.StepFrames(1);
    EXPECT_TRUE(TimerClass::TimerOver);
    EXPECT_EQ(timer->txt->text, "0:00");
    // Capped at 1, because the test asks whether the outcome was reported and not how many times.
    EXPECT_EQ(std::min(m.Logged("Level complete"), 1), c.completes);
    EXPECT_EQ(std::min(m.Logged("Game over"), 1), c.gameOvers);
    EXPECT_EQ(wave->activeSelf(), c.kind == Kind::SecondWave);
    // The second wave is the one kind that switches the clock's object off; the others keep it
    // running.
    EXPECT_EQ(timer->gameObject()->activeSelf(), c.kind != Kind::SecondWave);
    m.w.StepSeconds(3);
    if (c.kind == Kind::SecondWave) {
      EXPECT_EQ(timer->time, 0) << "a deactivated timer stops counting";
    } else {
      EXPECT_LT(timer->time, -2) << "the clock goes on below zero";
      EXPECT_EQ(timer->txt->text, "0:00");
    }
  }
}

// The wait begins when the last enemy is gone, not when the clock runs out. It is 1 second without
// a spoken line and the line's 3 seconds with one; level 4 adds another second, giving 4.
TEST(MissionTimer, KillAllKindWaitsForTheLastEnemyThenTheLine) {
  struct Case {
    std::string name;
    bool voice;
    bool line;
    int level;
    float delay;
  };
  const std::vector<Case> cases = {
      {"voice off", false, true, 2, 1},
      {"no line", true, false, 2, 1},
      {"the line's length", true, true, 2, kLine},
      {"level 4 waits one more second", true, true, 4, kLine + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mission m;
    PlayerPrefs::SetInt("PlayerCanSpeak", c.voice ? 1 : 0);
    PlayerPrefs::SetInt("LevelSelected", c.level);
    GameObject* line = Obj("Timer Line").Inactive().With<PlayerCharacterSpeak>().Build();
    line->GetComponent<PlayerCharacterSpeak>()->TextToSpeak_AudioClip = &m.clip;
    EnemyAI* last = m.Soldier();
    TimerClass* timer = m.Timer(1, [&](TimerClass& t) {
      t.PointForEnemies2 = true;
      if (c.line) t.PlayerCharacterSpeakObj = line;
    });
    // The clock needs just 1 second, so it has been over for a while and the living enemy is what
    // holds the level open.
    m.w.StepSeconds(4);
    EXPECT_TRUE(TimerClass::TimerOver);
    EXPECT_EQ(m.Logged("Level complete"), 0) << "an enemy is still alive";
    EXPECT_FALSE(line->activeSelf());

    // Taking the soldier off the list is what counts as cleared here; the object itself stays in
    // the world.
    std::erase(m.manager->AllEnemies, engine::Ref<EnemyAI>(last));
    const float cleared = engine::Time::time;
    while (engine::Time::time < cleared + c.delay - 0.05f) m.w.StepFrames(1);
    // The two checks sit 0.05 either side of the delay: for the 3-second line nothing may be
    // logged at 2.95, and the level must be complete by 3.05.
    EXPECT_EQ(m.Logged("Level complete"), 0);
    EXPECT_EQ(line->activeSelf(), c.voice && c.line);
    m.w.StepSeconds(0.1f);
    EXPECT_GE(m.Logged("Level complete"), 1);
    EXPECT_TRUE(timer->gameObject()->activeSelf());
  }
}

struct EscapeZone : Mission {
  GameObject* barImage = nullptr;
  EnemyCollisionBar* zone = nullptr;
  EnemyCount* count = nullptr;

  // The share is the part of the bar that one escaped enemy fills. The bar's holder starts
  // inactive and must be woken by the zone in its first frame. These checks use EXPECT because a
  // fatal ASSERT cannot be used in a constructor.
  explicit EscapeZone(float share, bool boss = false) {
    barImage = Obj("Fail Bar Fill").With<engine::Image>().Build();
    // A value other than 0, so that a later reading of 0 proves the reset took place.
    barImage->GetComponent<engine::Image>()->SetFillAmount(0.6f);  // left over from the layout
    GameObject* holder = Obj("Fail Bar").Inactive().With<BarForCompletingAndOverGame>(
        [&](BarForCompletingAndOverGame& b) { b.Bar = barImage; }).Build();
    zone = Obj("Escape").With<EnemyCollisionBar>([&](EnemyCollisionBar& z) {
      z.BarGameOverAndComplete = holder;
      z.fillAmount = share;
    }).Build()->GetComponent<EnemyCollisionBar>();
    // Only its count is read here; its own set-up stays asleep.
    count = Obj("Counter").With<engine::Text>().With<EnemyCount>([](EnemyCount& c) { c.SetEnabled(false); })
                .Build()->GetComponent<EnemyCount>();
    count->KillAllEnemies = true;
    count->BossLevel = boss;
    count->Counter = 5;
    count->EnemyLeft = count->GetComponent<engine::Text>();
    w.StepFrames(1);
    EXPECT_TRUE(holder->activeSelf());
    w.StepSeconds(1.1f);
  }

  float Fill() const { return barImage->GetComponent<engine::Image>()->fillAmount(); }
  // Calls the handler with the body's capsule, so no physics overlap or movement is needed.
  void Enter(EnemyAI* soldier) { zone->OnTriggerEnter(soldier->GetComponent<engine::CapsuleCollider>()); }
};

TEST(EscapeZone, AnEscapedEnemyIsRemovedCountedAndFillsTheBar) {
  EscapeZone z(0.25f);
  EXPECT_EQ(z.Fill(), 0) << "reset a second after the zone's first frame";
  EXPECT_EQ(BarForCompletingAndOverGame::Instance->Bar.get(), z.barImage);
  EnemyAI* runner = z.Soldier();
  GameObject* pickup = Obj("Dropped Rifle").Inactive().Build();
  // Starts hidden; the escape has to switch it on.
  runner->WeaponPickup = pickup;
  z.Enter(runner);
  auto* stats = runner->GetComponent<CharacterStats>();
  EXPECT_EQ(stats->health, 0);
  EXPECT_TRUE(stats->NoDeadSound);
  EXPECT_FALSE(stats->EnemyNotDied);
  EXPECT_TRUE(stats->dead);
  EXPECT_TRUE(pickup->activeSelf());
  EXPECT_TRUE(z.manager->AllEnemies.empty());
  EXPECT_TRUE(z.manager->toTick.empty());
  EXPECT_EQ(z.count->Counter, 4);
  EXPECT_EQ(z.count->EnemyLeft->text, "4");
  EXPECT_FLOAT_EQ(z.Fill(), 0.25f);
  // The head collider's removal takes effect by the next frame, so one is stepped before looking.
  z.w.StepFrames(1);
  EXPECT_EQ(runner->Head->GetComponent<engine::CapsuleCollider>(), nullptr);

  // The same soldier again (dead now) and a corpse walking in change nothing.
  EnemyAI* corpse = z.Soldier("Corpse");
  corpse->GetComponent<CharacterStats>()->health = 0;
  z.Enter(runner);
  z.Enter(corpse);
  EXPECT_EQ(z.count->Counter, 4);
  EXPECT_FLOAT_EQ(z.Fill(), 0.25f);
  // EnemyNotDied is still set, which shows that the zone left the corpse alone instead of handling
  // it a second time.
  EXPECT_TRUE(corpse->GetComponent<CharacterStats>()->EnemyNotDied);
}

// Every escape fills the bar, but only the boss lowers the count. With a share of 0.25, the boss
// and two guards make 0.75 and the game goes on; the third guard brings it to 1 and loses it. The
// count went from 5 to 4 with the boss and stays there.
TEST(EscapeZone, TheFourthQuarterLosesAndABossLevelCountsOnlyTheBoss) {
  EscapeZone z(0.25f, /*boss=*/true);
  EnemyAI* boss = z.Soldier("Boss");
  z.Enter(boss);
  EXPECT_EQ(z.count->Counter, 4);
  EXPECT_NE(boss->Head->GetComponent<engine::CapsuleCollider>(), nullptr) << "the boss keeps its head collider";
  for (int i = 0; i < 2; ++i) z.Enter(z.Soldier("Guard"));
  EXPECT_EQ(z.count->Counter, 4) << "guards do not count in a boss level";
  EXPECT_EQ(z.Logged("Game over"), 0);
  z.Enter(z.Soldier("Guard"));
  EXPECT_FLOAT_EQ(z.Fill(), 1);
  EXPECT_EQ(z.Logged("Game over"), 1);
}

}  // namespace
}  // namespace game
