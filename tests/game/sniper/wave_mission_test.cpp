// The kill-all wave mission with the shipped enemy soldier: the clock it sets up by the protected
// target's name, the templates in turn, the waves once the field is clear, the level's end, the
// speech lines, the clock stopping the waves, and the covers handed out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/ai/wave_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/CoverPosition.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/sniper/TimerClass.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::PlayerPrefs;
using game::KillAllEnemies_EnemiesInstantiatingMission;
using game::TimerClass;
using testing_support::Obj;
using Mission = KillAllEnemies_EnemiesInstantiatingMission;
using AIstates = game::EnemyAI::AIstates;

// A flat field with its walkable mesh, the soldier registry, the level's end screens and the
// player; one per case.
struct Field {
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
  game::EnemiesManager* registry = nullptr;
  GameObject* templates = nullptr;  // inactive holder: the templates never act themselves
  GameObject* player = nullptr;
  // Three seconds is longer than the two-second wait before the level ends, so a test can tell
  // which of the two delays was used.
  engine::AudioClip clip{"closing line", 3};

  Field() {
    registry = wave_rig::BuildField(w);
    templates = Obj("Templates").Inactive().Build();
    // The Instance pointers are static. Tests that build a Field per case depend on the
    // constructor repointing them, or the mission would meet objects of the previous case.
    game::TempGameManager::Instance =
        Obj("Level Set-up").Inactive().With<game::TempGameManager>().Build()->GetComponent<game::TempGameManager>();
    player = Obj("FPS Player").At({0, 0, 20}).With<game::CharacterStats>([](game::CharacterStats& s) { s.team = 0; })
                 .With<game::FPSPlayer>([](game::FPSPlayer& p) { p.SetEnabled(false); }).Build();
    game::FPSPlayer::Instance = player->GetComponent<game::FPSPlayer>();
    // Speech is off unless a test asks for it. A test that wants it has to set the pref after
    // building its Field, because this line overwrites an earlier value.
    PlayerPrefs::SetInt("PlayerCanSpeak", 0);
  }

  GameObject* Point(const std::string& name, Vector3 position, Vector3 euler = {0, 0, 0}) {
    GameObject* p = Obj(name).At(position).Build();
    p->transform()->SetLocalEulerAngles(euler);
    return p;
  }

  int Completions() const { return wave_rig::Completions(w); }
  std::vector<game::EnemyAI*> Enemies() const { return wave_rig::Enemies(*registry); }
  // `spare` is the number of soldiers left alive, which lets a test hold the field occupied by a
  // single one.
  void KillAll(int spare = 0) { wave_rig::KillAll(*registry, spare); }

  // The copy is parented to the inactive holder, so it is inactive in the hierarchy while its own
  // flag stays on. The name matters: spawned soldiers are recognised by it with "(Clone)" added.
  GameObject* Template(const std::string& name) {
    GameObject* t = engine::Instantiate(w.world().LoadPrefab("soldiers/EnemySoldier"), templates->transform());
    t->SetName(name);
    return t;
  }

  // A line starts inactive, so finding it active later means that the mission spoke it.
  GameObject* Line(const std::string& name) {
    GameObject* line = Obj(name).Inactive().With<game::PlayerCharacterSpeak>().Build();
    line->GetComponent<game::PlayerCharacterSpeak>()->TextToSpeak_AudioClip = &clip;
    return line;
  }

  // Waves of `sizes[n]` spawn points, `delay` apart.
  Mission* Make(const std::vector<int>& sizes, float delay, std::function<void(Mission&)> init = {}) {
    // The callback fills the mission in before it is returned, and `init` runs last, so a case can
    // change what was set up here.
    return Obj("Mission").With<Mission>([&](Mission& m) {
      // The order of the names is the order of the rotation. Spawning begins at index 1, so the
      // soldiers come as Gunner, Scout, Rifleman and then Gunner again.
      for (const char* name : {"Rifleman", "Gunner", "Scout"}) m.InstantiateEnemyObj.push_back(Template(name));
      for (std::size_t n = 0; n < sizes.size(); ++n) {
        Mission::EnemiesInstantiation wave;
        wave.DelayBetweenInstantation = delay;
        for (int i = 0; i < sizes[n]; ++i) {
          // Spawn points lie four units apart along x from -8: index 0 is at x = -8 and index 1 at
          // x = -4, all at z = -10 and turned by 30 degrees.
          wave.PositionsOfInstantiation.push_back(
              Point("Spawn " + std::to_string(n) + "." + std::to_string(i), {-8.0f + 4 * i, 0, -10}, {0, 30, 0}));
          // This list runs parallel to the spawn points, so each point needs its entry. Just the
          // first soldier of a wave gets slow motion.
          wave.SlowMooEnable.push_back(i == 0);
        }
        // push_back stores a copy, so the wave must be complete by now; later changes to the local
        // variable would be lost.
        m.enemiesInstantiation.push_back(wave);
      }
      if (init) init(m);
    }).Build()->GetComponent<Mission>();
  }

  // Names follow the registry's order, which the tests read as the order of spawning.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (game::EnemyAI* ai : Enemies()) out.push_back(ai->GetName());
    return out;
  }
};

// With a delay of 0.5 s the soldiers of the first wave are due at 1.0 s and 1.5 s, and the wave
// counts as done at 2.0 s. The steps below stop shortly before or after these moments, so changing
// one step shifts every later check.
TEST(WaveMission, TemplatesInTurnWavesOnAClearFieldAndTheEndTwoSecondsAfterTheLast) {
  Field f;
  GameObject* counter = Obj("Enemies Left").Inactive().Children({Obj("Count").With<engine::Text>()}).Build();
  Mission* m = f.Make({2, 1}, 0.5f, [&](Mission& mm) { mm.EnemiesCounter = counter; });
  f.w.StepFrames(1);
  EXPECT_EQ(Mission::Instance.get(), m);
  // Both waves are counted up front, 2 + 1, before a soldier has appeared.
  EXPECT_EQ(m->HowManyEnemies, 3);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(counter->transform()->GetChild(0)->GetComponent<engine::Text>()->text, "3");

  f.w.StepSeconds(0.9f);
  EXPECT_TRUE(f.Enemies().empty()) << "spawning starts a second after the first frame";
  f.w.StepSeconds(0.15f);
  ASSERT_EQ(f.Enemies().size(), 1u);
  game::EnemyAI* first = f.Enemies().front();
  // At its spawn point (it has only just begun to run).
  EXPECT_LT(engine::Distance(first->transform()->position(),
                             m->enemiesInstantiation[0].PositionsOfInstantiation[0]->transform()->position()), 0.5f);
  EXPECT_TRUE(first->SlowMoo);
  EXPECT_EQ(first->target.get(), f.player->GetComponent<game::CharacterStats>());
  EXPECT_EQ(first->GetComponent<game::CharacterStats>()->alertLevel, 100);
  // Brings the time to about 1.55 s, just past the second soldier's turn but before the wave's
  // closing wait is over.
  f.w.StepSeconds(0.5f);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Gunner(Clone)", "Scout(Clone)"})) << "rotation starts at the second";
  EXPECT_FALSE(f.Enemies().back()->SlowMoo);
  EXPECT_EQ(m->Index, 0) << "the wave is done only after the wait after its last soldier";
  f.w.StepSeconds(0.5f);
  EXPECT_EQ(m->Index, 1);

  // One survivor is enough to hold the next wave back, even for a full second, which is twice the
  // delay between soldiers.
  f.KillAll(1);
  f.w.StepSeconds(1);
  EXPECT_EQ(f.Enemies().size(), 1u) << "the next wave waits for an empty field";
  f.KillAll();
  f.w.StepSeconds(0.2f);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Rifleman(Clone)"})) << "the rotation wraps to the first";
  // Longer than the 0.5 s wait after the last soldier, so the wave is finished before its soldier
  // is killed. The end of the level can then be timed from the kill.
  f.w.StepSeconds(0.6f);

  f.KillAll();
  f.w.StepFrames(2);
  // The moment is read from the clock, so rounding in the earlier steps does not blur the two
  // seconds. Completion is checked at 1.9 s and again about 0.2 s later.
  const float cleared = engine::Time::time;
  EXPECT_EQ(m->Index, 0);
  while (engine::Time::time < cleared + 1.9f) f.w.StepFrames(1);
  EXPECT_EQ(f.Completions(), 0);
  f.w.StepSeconds(0.2f);
  EXPECT_EQ(f.Completions(), 1);
  // Five more seconds on an empty field would expose a second completion or a restart of the
  // waves.
  f.w.StepSeconds(5);
  EXPECT_EQ(f.Completions(), 1) << "cleared once, completed once";
  EXPECT_TRUE(f.Enemies().empty());
}

TEST(WaveMission, AfterTheLastWave) {
  struct Case {
    std::string name;
    bool loop;
    bool complete;
    bool voice;
    int completions;
    std::size_t respawned;
  };
  // The first row also asks for completion, which shows that looping takes precedence. In the last
  // row the spoken line replaces the usual two-second wait with its own three seconds.
  const std::vector<Case> cases = {
      {"loop starts over without ending", true, true, false, 0, 1},
      {"neither loop nor completion", false, false, false, 0, 0},
      {"the closing line's length", false, true, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    // Has to follow the Field, whose constructor sets this pref to 0.
    PlayerPrefs::SetInt("PlayerCanSpeak", c.voice ? 1 : 0);
    GameObject* closing = f.Line("Closing");
    f.Make({1}, 0, [&](Mission& mm) {
      mm.Loop = c.loop;
      // Go by the table, not by the name: true lets the level complete after the last wave, false
      // leaves it open.
      mm.DoNotCompleteAfterKillingAllEnemiesInSniperModeOfDestroyingTarget = c.complete;
      mm.Final_PlayerSpeak = closing;
    });
    f.w.StepSeconds(1.2f);
    ASSERT_EQ(f.Enemies().size(), 1u);
    f.KillAll();
    // At 2.5 s the usual two seconds are over but the three-second line is not, so a completion
    // here would mean its length was ignored. The next step goes to 3.5 s.
    f.w.StepSeconds(2.5f);
    EXPECT_EQ(f.Completions(), 0) << "the closing line is 3 s long";
    EXPECT_EQ(closing->activeSelf(), c.voice);
    f.w.StepSeconds(1);
    EXPECT_EQ(f.Completions(), c.completions);
    EXPECT_EQ(f.Enemies().size(), c.respawned);
  }
}

TEST(WaveMission, TheProtectedTargetsNameSetsTheClock) {
  struct Case {
    std::string target;  // empty: no target
    // A pointer to member naming the flag the clock should have set. Null means that the target's
    // name starts no clock.
    bool TimerClass::*flag;
    float seconds;
    bool bar;
  };
  // The number after "Soldier (Player)" changes the time: 70 without one, 100 for "(1)" and 170
  // for " 3". "PointForEnemies" is also the beginning of "PointForEnemies2", yet the two set
  // different flags, so a prefix match alone would mix them up. The bar shows for the hostage and
  // soldier targets.
  const std::vector<Case> cases = {
      {"Hostage", &TimerClass::HostageRescue, 130, true},
      {"Soldier (Player)", &TimerClass::PointForEnemies2, 70, true},
      {"Soldier (Player) 3", &TimerClass::PointForEnemies2, 170, true},
      {"Soldier (Player) (1)", &TimerClass::PointForEnemies2, 100, true},
      {"PointForEnemies", &TimerClass::PointForEnemies, 30, false},
      {"PointForEnemies2", &TimerClass::PointForEnemies2, 60, false},
      {"", &TimerClass::PointForEnemies2, 50, false},
      {"Farmhouse", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Field f;
    // The clock starts inactive, so finding it active after one frame proves that the mission
    // recognised the target's name.
    GameObject* clock = Obj("Clock").Inactive().With<engine::Text>().With<TimerClass>().Build();
    auto* timer = clock->GetComponent<TimerClass>();
    timer->txt = clock->GetComponent<engine::Text>();
    GameObject* bar = Obj("Fail Bar").Inactive().Build();
    GameObject* speech = f.Line("Timer Speech");
    GameObject* target = c.target.empty() ? nullptr : Obj(c.target).With<game::CharacterStats>().Build();
    f.Make({1}, 0, [&](Mission& mm) {
      mm.TargetOtherThenPlayer = target;
      mm.Timer = clock;
      mm.BarGameOverAndComplete = bar;
      mm.Timer_End_PlayerSpeak = speech;
    });
    f.w.StepFrames(1);
    EXPECT_EQ(bar->activeSelf(), c.bar);
    EXPECT_EQ(clock->activeSelf(), c.flag != nullptr);
    // The remaining checks read the timer through the flag, and using a null member pointer is
    // undefined, so the row without a clock has to stop here.
    if (!c.flag) continue;
    EXPECT_TRUE(timer->*c.flag);
    for (bool TimerClass::*other : {&TimerClass::HostageRescue, &TimerClass::PointForEnemies, &TimerClass::PointForEnemies2}) {
      if (other != c.flag) {
        EXPECT_FALSE(timer->*other);
      }
    }
    // Read after a single frame because the clock counts down; stepping further before this line
    // would break the exact comparison.
    EXPECT_EQ(timer->time, c.seconds);
    EXPECT_EQ(timer->PlayerCharacterSpeakObj.get(), speech);
    f.w.StepSeconds(1.3f);
    // The row with an empty name has no target object to compare with, so its check ends at the
    // clock.
    if (target) {
      ASSERT_EQ(f.Enemies().size(), 1u);
      EXPECT_EQ(f.Enemies()[0]->target.get(), target->GetComponent<game::CharacterStats>());
      EXPECT_TRUE(f.Enemies()[0]->TargetOtherthenPlayer);
    }
  }
}

// With four soldiers in two waves there are four lines. Without a clock each soldier uses one up,
// with a clock each wave does, so after the first wave two or one of them have been shown.
TEST(WaveMission, SpeechLinesPerWaveWithAClockPerEnemyWithoutAndARunOutClockStopsTheWaves) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "plain");
    Field f;
    // Stays null in the plain run. The `continue` further down keeps that run away from the lines
    // that read it.
    TimerClass* timer = nullptr;
    if (timed) {
      // The mission is not given this clock, and its Timer field stays unset. Having the clock in
      // the scene is the sole difference between the two runs.
      GameObject* clock = Obj("Clock").With<engine::Text>().With<TimerClass>([](TimerClass& t) {
        t.time = 4;
        t.PointForEnemies2 = true;
      }).Build();
      timer = clock->GetComponent<TimerClass>();
      timer->txt = clock->GetComponent<engine::Text>();
    }
    std::vector<GameObject*> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(f.Line("Line " + std::to_string(i)));
    f.Make({2, 2}, 0.2f, [&](Mission& mm) {
      for (GameObject* l : lines) mm.PlayerSpeakObj.push_back(l);
    });
    // The soldiers appear at about 1.0 s and 1.2 s. Both are still alive at 1.6 s, so the second
    // wave cannot have begun and spoken a line.
    f.w.StepSeconds(1.6f);
    ASSERT_EQ(f.Enemies().size(), 2u);
    std::vector<bool> shown;
    for (GameObject* l : lines) shown.push_back(l->activeSelf());
    EXPECT_EQ(shown, timed ? (std::vector<bool>{true, false, false, false}) : (std::vector<bool>{true, true, false, false}));
    if (!timed) continue;
    f.w.StepSeconds(3);
    ASSERT_LE(timer->time, 0);
    // The field is cleared after the four-second clock has run out, at about 4.6 s. An empty field
    // would normally bring the next wave, so the clock is what holds it back.
    f.KillAll();
    f.w.StepSeconds(2);
    EXPECT_TRUE(f.Enemies().empty()) << "no spawning once the clock has run out";
    EXPECT_FALSE(lines[1]->activeSelf());
  }
}

// Both soldiers are sent to a cover with a single front spot. Without a clock the second goes
// without, with a clock the spot is handed out twice.
TEST(WaveMission, TwoEnemiesSentToTheSameFreeCover) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed: both take it" : "plain: the second gets none");
    Field f;
    if (timed) {
      GameObject* clock = Obj("Clock").With<engine::Text>().With<TimerClass>([](TimerClass& t) { t.time = 60; }).Build();
      clock->GetComponent<TimerClass>()->txt = clock->GetComponent<engine::Text>();
    }
    f.player->AddComponent<game::InputControl>()->SetEnabled(false);
    game::InputControl::Instance = f.player->GetComponent<game::InputControl>();
    // The player stands in front of the cover (its forward is +z).
    GameObject* coverObj = Obj("Wall").At({0, 0, 5}).With<game::CoverPosition>().Build();
    auto* cover = coverObj->GetComponent<game::CoverPosition>();
    // The lists are sized before soldiers receive pointers to their spots. Resizing them later
    // could move the elements and leave those pointers dangling.
    cover->FrontPositions.resize(1);
    cover->BackPositions.resize(1);
    Mission* m = f.Make({2}, 0.1f);
    // The points of interest run parallel to the spawn points, one for each soldier. They are
    // added after Make() but before the first frame, so they are in place when spawning starts.
    for (int i = 0; i < 2; ++i) m->enemiesInstantiation[0].PointOfInterest.push_back({coverObj, false});
    f.w.StepSeconds(1.4f);
    ASSERT_EQ(f.Enemies().size(), 2u);
    std::vector<game::CoverBase*> spots;
    for (game::EnemyAI* ai : f.Enemies()) {
      spots.push_back(ai->GetComponent<game::AttackBehavior>()->currentCoverPosition);
      EXPECT_EQ(ai->PointOfInterest.get(), coverObj);
      EXPECT_EQ(ai->GetComponent<game::CharacterStats>()->alertLevel, 100);
    }
    EXPECT_EQ(spots[0], &cover->FrontPositions[0]);
    EXPECT_EQ(spots[1], timed ? &cover->FrontPositions[0] : nullptr);
  }
}

}  // namespace

namespace {

// Wave 0 spawns its soldier at 1 s and is done at 2 s. Wave 1 loses its first soldier while still
// waiting a second for the next, which leaves the field empty in the middle of a wave. That must
// not be taken for a cleared field, or the wave would start over.
TEST(WaveMission, AWaveWhoseFirstSoldierDiesEarlyIsNotSpawnedTwice) {
  Field f;
  Mission* m = f.Make({1, 2}, 1.0f);
  f.w.StepSeconds(2.1f);
  ASSERT_EQ(m->Index, 1);
  f.KillAll();
  f.w.StepSeconds(0.1f);
  ASSERT_EQ(f.Names(), (std::vector<std::string>{"Scout(Clone)"})) << "the second wave's first soldier";
  f.KillAll();  // the field is empty while the wave still waits for its second soldier
  // Only about 0.6 s have passed since the wave's first soldier, so one appearing now would belong
  // to a repeated wave. The next step goes to 1.2 s, past the regular delay.
  f.w.StepSeconds(0.5f);
  EXPECT_TRUE(f.Enemies().empty());
  f.w.StepSeconds(0.6f);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Rifleman(Clone)"})) << "only the wave's second soldier";
  f.w.StepSeconds(1);
  // Index equals the number of waves while the last soldier lives. It returns to 0 once the field
  // is cleared, as the first test shows.
  EXPECT_EQ(m->Index, 2);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Rifleman(Clone)"}));
}

}  // namespace
