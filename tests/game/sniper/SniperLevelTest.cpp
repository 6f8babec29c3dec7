// The sniper levels of the shipped scene "SniperMode": each kind's clock outcome, the escape zone
// and its fail bar, the alarm cameras, the waves in order under the rifle, and the sniper's
// health running out into the revive offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/FieldOfView.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/GunHanddle.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/sniper/SurvalanceCamera.h"
#include "game/sniper/TimerClass.h"
#include "game/sniper/Tutorialhandling_Sniper.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::ClickPath;
using testing_support::FindPath;

constexpr const char* kRig = "Sniper Holder/ControlSniper";
// Enemy k, counted from 0, is due at about 1.05 + 3k seconds, so the third comes near 7.05. Waits
// in the tests below are built from these two constants.
constexpr float kFirstSpawn = 1.05f;  // the mission starts sending enemies 1 s after its first frame
constexpr float kSpawnGap = 3;        // seconds between two enemies of a wave

// Runs one level in a world of its own. Tests that compare several cases make a new one for each,
// so no clock, enemy or result carries over.
struct SniperLevel {
  testing_support::TestWorld w;
  // Members are built before the constructor body runs, so the store is already in place when the
  // preferences are written.
  testing_support::MemoryPrefs store;

  explicit SniperLevel(int level) {
    engine::PlayerPrefs::SetInt("SniperMode", 1);
    engine::PlayerPrefs::SetInt("SoldierMode", 0);
    engine::PlayerPrefs::SetInt("TankMode", 0);
    // The mode and level must be stored before the scene loads, because the scene sets itself up
    // from them.
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
    w.world().LoadSceneNow("SniperMode");
    w.StepFrames(1);
    prefix = "Level_" + std::to_string(level);
  }

  // The result is read from the panels as shown on screen, so a panel under an inactive parent
  // does not count. While a level is still running, both Won and Lost are false.
  bool Won() const { return Handler().GameComplete->activeInHierarchy(); }
  bool Lost() const { return Handler().GameOver->activeInHierarchy(); }
  static GameOverAndCompleteHandler& Handler() { return *GameOverAndCompleteHandler::Instance; }
  // Needs a level that has a Timer object under its prefix, as the lookup is dereferenced at once.
  // Mission has the same need.
  TimerClass& Timer() { return *FindPath(prefix + "/Timer")->GetComponent<TimerClass>(); }
  KillAllEnemies_EnemiesInstantiatingMission& Mission() {
    return *FindPath(prefix + "/Mission")->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
  }
  // Goes by health, so enemies already killed but still listed are left out, as are empty handles.
  // The result is a separate list, so callers can kill enemies while walking it.
  std::vector<EnemyAI*> Living() {
    std::vector<EnemyAI*> out;
    for (const auto& e : EnemiesManager::instance->AllEnemies) {
      if (e && e->GetComponent<CharacterStats>()->health > 0) out.push_back(e.get());
    }
    return out;
  }
  // Takes a moment on the unscaled clock, not a delay, so it must not lie in the past. The frame
  // after the shot lets its effect land before the caller checks.
  void ShootAt(float time) {
    w.StepSeconds(time - engine::Time::unscaledTime);
    GunHanddle::Instance->Shoot();
    w.StepFrames(1);
  }
  std::string prefix;
};

// ---------------------------------------------------------------- the clock, by mission kind

TEST(SniperLevelTest, TheClockEndsEachKindOfMissionItsOwnWay) {
  // Waits means that the clock reaching zero neither wins nor loses the level while enemies
  // remain.
  enum Outcome { Lost, Won, Waits };
  struct Case {
    int level;
    const char* kind;
    float start;      // the clock the mission sets
    // A pointer to member lets each row name the TimerClass switch its mission must have set, read
    // below as timer.*c.flag.
    bool TimerClass::*flag;
    Outcome atZero;   // with an enemy still standing
  };
  const Case cases[] = {
      {2, "hold the line", 30, &TimerClass::PointForEnemies, Lost},
      {3, "kill every wave", 50, &TimerClass::PointForEnemies2, Waits},
      {4, "protect the friendly", 70, &TimerClass::PointForEnemies2, Waits},
      {9, "protect the second friendly", 100, &TimerClass::PointForEnemies2, Waits},
      {7, "rescue the hostage", 130, &TimerClass::HostageRescue, Won},
      {10, "alarm cameras", 30, &TimerClass::PointForEnemies, Lost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ", " + c.kind);
    SniperLevel s(c.level);
    // 1.15 seconds in, the first enemy has arrived and the mission has set its clock.
    s.w.StepSeconds(kFirstSpawn + 0.1f);
    TimerClass& timer = s.Timer();
    ASSERT_TRUE(timer.gameObject()->activeInHierarchy());
    EXPECT_TRUE(timer.*c.flag);
    // The tolerance covers a clock about a second into its run, whether or not it has just ticked:
    // a start of 30 accepts 27.99 to 30.01.
    EXPECT_NEAR(timer.time, c.start - 1, 1.01f);
    ASSERT_FALSE(s.Living().empty());

    // 2 seconds on the clock and 2.5 seconds of stepping carry it past zero with half a second to
    // spare.
    timer.time = 2;  // run the clock down
    s.w.StepSeconds(2.5f);
    EXPECT_TRUE(TimerClass::TimerOver);
    // For a Waits row both comparisons expect false, which proves the level is still open.
    EXPECT_EQ(s.Lost(), c.atZero == Lost);
    EXPECT_EQ(s.Won(), c.atZero == Won);
    EXPECT_EQ(s.Living().empty(), false) << "the enemies are still in the field";
    if (c.atZero != Waits) continue;
    // A clock that waits for the field to clear ends the level a second after the last enemy dies.
    for (EnemyAI* e : s.Living()) {
      CharacterStats* stats = e->GetComponent<CharacterStats>();
      stats->health = 0;
    }
    // Covers the one-second delay with half a second of margin.
    s.w.StepSeconds(1.5f);
    EXPECT_TRUE(s.Won());
    EXPECT_FALSE(s.Lost());
  }
}

TEST(SniperLevelTest, TheScopeLessonIsWonByShootingTheOfficerAndLostOnItsClock) {
  for (bool shoot : {true, false}) {
    SCOPED_TRACE(shoot ? "the officer shot" : "the clock runs out");
    SniperLevel s(1);
    ASSERT_TRUE(Tutorialhandling_Sniper::Instance);
    EXPECT_EQ(Tutorialhandling_Sniper::Instance->TutorialObjs.size(), 5u);
    EXPECT_EQ(Tutorialhandling_Sniper::Instance->AllHands.size(), 3u);
    EXPECT_EQ(FindPath("Level_1/Tutorial/Voice Lines")->transform()->childCount(), 4);
    GameObject& boss = *FindPath("Level_1/Boss");
    EXPECT_TRUE(boss.GetComponent<EnemyAI>());
    TimerClass& clock = *FindPath("Level_1/Timer")->GetComponent<TimerClass>();
    EXPECT_TRUE(clock.PointForEnemies);
    s.w.StepSeconds(0.5f);
    if (shoot) {
      // The lesson's shot is a slow-motion bullet: the officer falls when it reaches him.
      GunHanddle::Instance->Shoot();
      // Two frames are enough for the slow-motion sequence to be counted but too few for the
      // bullet to arrive, so a shot that killed at once would fail here.
      s.w.StepFrames(2);
      ASSERT_TRUE(BulletTimeController::Instance);
      EXPECT_EQ(BulletTimeController::Instance->HowManySlowMooIsActivated, 1);
      EXPECT_GT(boss.GetComponent<CharacterStats>()->health, 0) << "still alive while the bullet flies";
      s.w.StepSeconds(4.5f);
      EXPECT_LE(boss.GetComponent<CharacterStats>()->health, 0);
      EXPECT_FALSE(BulletTimeController::Instance->activeBullet) << "the sequence is over";
      // The win follows the officer's death after a delay, so the panel and the saved completion
      // are checked only after this extra wait.
      s.w.StepSeconds(2.2f);
      EXPECT_TRUE(s.Won());
      EXPECT_EQ(engine::PlayerPrefs::GetInt("SniperLevel1Completed"), 1);
    } else {
      // Shortens the wait: with 1 second left, stepping 1.5 crosses zero while the officer is
      // still alive.
      clock.time = 1;
      s.w.StepSeconds(1.5f);
      EXPECT_TRUE(s.Lost());
      EXPECT_FALSE(s.Won());
    }
  }
}

// ---------------------------------------------------------------- the escape zone

TEST(SniperLevelTest, EnemiesReachingTheEscapeZoneAreTakenOutAndTwoFillTheFailBar) {
  SniperLevel s(4);  // the enemies make for the friendly soldier behind the zone
  GameObject& bar = *FindPath("Level HUD/Fail Bar");
  engine::Image& fill = *FindPath("Level HUD/Fail Bar/Fill")->GetComponent<engine::Image>();
  // 2.15 seconds in, the first enemy is out and the second is not due until about 4, so exactly
  // one is expected.
  s.w.StepSeconds(kFirstSpawn + 1.1f);
  EXPECT_TRUE(bar.activeInHierarchy()) << "the mission shows the fail bar";
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0);
  ASSERT_EQ(s.Living().size(), 1u);
  // Kept from here on, because Living no longer returns him once his health is gone.
  CharacterStats* first = s.Living().front()->GetComponent<CharacterStats>();

  // Nobody shoots: the first runner reaches the zone, then the second.
  auto until = [&](float share) {
    // The limit of 1800 frames stops the loop if the bar never fills; the check after the call
    // then fails instead of the test hanging.
    for (int i = 0; i < 60 * 30 && fill.fillAmount() < share; ++i) s.w.StepFrames(1);
  };
  until(0.5f);
  // Each runner adds half: 0.5 after the first, 1 after the second.
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
  EXPECT_LE(first->health, 0) << "taken out of the fight";
  EXPECT_TRUE(first->NoDeadSound);
  EXPECT_FALSE(s.Lost());
  until(1);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
  // The loop ends in the frame that fills the bar, and nothing more is stepped, so the loss has to
  // come in that same frame.
  EXPECT_TRUE(s.Lost());
  EXPECT_FALSE(s.Won());
}

// ---------------------------------------------------------------- the alarm cameras

TEST(SniperLevelTest, TheAlarmGoesOffOnTheSweepAndIsLoweredSevenSecondsLaterUnlessTheCameraSeesTheSniper) {
  struct Case {
    int level;
    bool seesTheSniper;  // level 5 hides the rig from sight; level 10 does not
  };
  for (const Case& c : {Case{5, false}, Case{10, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SniperLevel s(c.level);
    const std::string cam = "Level_" + std::to_string(c.level) + "/Alarm Cameras/Alarm Camera 1/Head";
    SurvalanceCamera& camera = *FindPath(cam)->GetComponent<SurvalanceCamera>();
    GameObject& red = *FindPath(cam + "/Red Light");
    // The checks fall at about 3.5, 4.1, 10.6 and 11.2 seconds. The alarm goes off between the
    // first two, so the later pair lies just before and just after the end of its 7 seconds.
    s.w.StepSeconds(3.5f);
    EXPECT_TRUE(camera.AlarmEnable) << "armed early in the sweep";
    EXPECT_FALSE(red.activeSelf());
    // The enemies of an alarm level come unalerted.
    ASSERT_EQ(s.Living().size(), 1u);
    // Keeps hold of the first enemy, since a second is due at about 4.05 and the later checks must
    // still concern this one.
    CharacterStats* early = s.Living().front()->GetComponent<CharacterStats>();
    EXPECT_FALSE(early->alert);

    s.w.StepSeconds(0.6f);  // half-way through the first sweep
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(camera.OnlyOnce2);
    EXPECT_TRUE(early->alert) << "set on the sniper";
    EXPECT_EQ(early->alertLevel, 100);

    s.w.StepSeconds(6.5f);
    EXPECT_FALSE(camera.AlarmTimeCompleted) << "not before 7 s";
    EXPECT_TRUE(camera.AlarmEnable);
    s.w.StepSeconds(0.6f);
    EXPECT_TRUE(camera.AlarmTimeCompleted);
    // Level 10 keeps the alarm up because the camera sees the sniper; level 5 lowers it. The time
    // is marked as completed in both.
    EXPECT_EQ(camera.AlarmEnable, c.seesTheSniper);
    EXPECT_TRUE(red.activeSelf()) << "the lamp stays red";
  }
}

// ---------------------------------------------------------------- waves under the rifle

TEST(SniperLevelTest, WavesComeOneAfterAnotherAlongTheLineOfFireAndTheLastClearedWinsTheLevel) {
  SniperLevel s(6);  // waves of 1, 2 and 2
  KillAllEnemies_EnemiesInstantiatingMission& mission = s.Mission();
  EXPECT_EQ(mission.HowManyEnemies, 5);
  // Maps each enemy to its wave: enemies 1 and 2, counted from 0, both belong to wave 1. The sizes
  // 1, 2 and 2 add up to the five expected above.
  const std::vector<int> waveOf = {0, 1, 1, 2, 2};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE("enemy " + std::to_string(k + 1));
    // Steps to a fixed point in the level, so time spent on earlier shots does not add up. For k =
    // 2 the target is 1.05 + 6 + 0.3 = 7.35 seconds.
    s.w.StepSeconds(kFirstSpawn + kSpawnGap * static_cast<float>(k) + 0.3f - engine::Time::unscaledTime);
    ASSERT_EQ(s.Living().size(), 1u) << "one enemy at a time";
    EXPECT_EQ(mission.Index, waveOf[static_cast<std::size_t>(k)]) << "the wave being sent";
    // The rifle in hand, fired down the line the enemies come along.
    s.ShootAt(engine::Time::unscaledTime + 0.2f);
    EXPECT_TRUE(s.Living().empty());
    // One fewer after each shot: 4 left after the first and 0 after the fifth. Even at 0 the level
    // is not yet won, because the win comes after a delay.
    EXPECT_EQ(mission.HowManyEnemies, 4 - k);
    EXPECT_FALSE(s.Won());
  }
  // Allows for one more spawn gap and the two-second delay, with 0.2 seconds over.
  s.w.StepSeconds(kSpawnGap + 2.2f);
  EXPECT_TRUE(s.Won()) << "two seconds after the last wave is cleared";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SniperLevel6Completed"), 1);
}

// ---------------------------------------------------------------- the sniper's health

TEST(SniperLevelTest, TheSnipersHealthRunningOutOffersTheReviveWhichRefillsOrEndsTheLevel) {
  for (bool revive : {true, false}) {
    SCOPED_TRACE(revive ? "revived" : "declined");
    SniperLevel s(3);
    s.w.StepSeconds(1.5f);
    DamageManager& health = *DamageManager::Instance;
    GameObject& offer = *FindPath(std::string(kRig) + "/Canvas/Revive");
    auto& bar = *FindPath(std::string(kRig) + "/Canvas/Healthbar")->GetComponent<engine::Slider>();
    EXPECT_TRUE(bar.gameObject()->activeInHierarchy()) << "the mission shows the sniper's health";
    while (health.hp > 0) health.ApplyDamage(3);
    // The damage alone does not open the offer. It appears on the next frame, when the empty
    // health is noticed.
    EXPECT_FALSE(offer.activeSelf());
    s.w.StepFrames(1);
    EXPECT_TRUE(offer.activeSelf());
    s.w.StepSeconds(1.5f);  // the screen fades, then the countdown panel with its buttons
    // An assertion, because without a successful click the checks below would say nothing about
    // the answer given.
    ASSERT_TRUE(ClickPath(std::string(kRig) + (revive ? "/Canvas/Revive/Panel/Yes" : "/Canvas/Revive/Panel/No")));
    s.w.StepSeconds(1);
    if (revive) {
      // The stored health and the bar on screen are checked separately, since a revive has to
      // refill both.
      EXPECT_EQ(health.hp, 100);
      EXPECT_FLOAT_EQ(bar.value(), 100);
      EXPECT_FALSE(offer.activeSelf());
      EXPECT_FALSE(s.Lost());
    } else {
      EXPECT_TRUE(s.Lost());
    }
  }
}

}  // namespace
}  // namespace game
