// The bullet-time controller on a small range: a frozen shooter, the level's camera and player
// dispatchers, the controller with its template rails, the dispatcher that ticks it and the real
// slow-motion bullet, and a soldier or a prop down range.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/weapons/OilDrum.h"
#include "game/sniper/BulletTimeRig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace bullet_time_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// The empty overrides keep the base's start-up and chase code from running, so a soldier stands
// where it was built while the controller can still find its EnemyAI.
struct QuietAI : EnemyAI {
  void Start() override {}
  void AI_State_Chase() override {}
};

// Counts kills in place of carrying them out. The soldier stays in the world after it "dies", so a
// test can ask whether it was killed exactly once, and a second kill shows up as 2.
struct SpyStats : CharacterStats {
  int deaths = 0;
  void KillCharacter() override { ++deaths; }
};

// Silences the objective panel, for which the range builds no canvas. The rest of EnemyCount runs
// as in the game, which is what lets the tests read Counter after a kill.
struct SpyCount : EnemyCount {
  void ActiveObjectivePanel() override {}
};

// Keeps its type and its Generator flag for the controller to see, but does nothing on start or
// when destroyed, so the prop's children are still there for the camera checks.
struct SpyModel : ModelDestroy {
  void Start() override {}
  void DestroyModel() override {}
};

struct SpyDrum : OilDrum {
  void OilDrumOnFire() override {}
};

// A rail that reports its way blocked.
struct BlockedRail : RailcamEnemyPathController {
  // Answers no for whatever path it is asked about, so a hit camera that depends on this rail
  // cannot be built.
  bool CheckIfPathISClear(engine::Transform*, float, engine::Quaternion) override { return false; }
};

struct SpyTankCount : EnemyTankCount1 {
  int shown = 0;
  void UpdateTankCount() override { ++shown; }
};

// Counts the calls that bring the HUD back. The tests read the number as "how many times has a
// sequence ended", so two ends for one shot are visible as 2.
struct SpyLevel : TempGameManager {
  int hudRestores = 0;
  void EnableCanvases_ForSlowMooDogAttack() override { ++hudRestores; }
};

// Sniper and Soldier each set their own preference to 1. Tank sets neither, so both keys read 0.
enum class Mode { Sniper, Soldier, Tank };

// The fixture that each test builds afresh. The world is declared first and so is destroyed last,
// after the rig, the preferences and the x-ray material. The bare pointers refer to objects built
// in that world and must not be used once the Range is gone.
struct Range {
  testing_support::TestWorld w;
  testing_support::TempPrefs prefs;
  bullet_time_rig::Equipment rig;
  BulletTimeController* bt = nullptr;
  CodeOptimizationManager* dispatcher = nullptr;
  SpyLevel* level = nullptr;
  engine::Camera* playerCamera = nullptr;
  engine::Rigidbody* playerBody = nullptr;
  OptimizeCodeForPlayer* playerDispatcher = nullptr;
  SpyCount* count = nullptr;
  std::vector<GameObject*> starts, looks;
  std::unique_ptr<engine::Material> xray = std::make_unique<engine::Material>();

  // The order matters: preferences first, then the player and level statics, then the controller
  // with its rig and anchors, and last the dispatcher, whose first frame runs Init over what has
  // been set up by then. A test that changes something Init reads must call Init again.
  explicit Range(Mode mode = Mode::Sniper) {
    w.world().CreateScene("Range");
    engine::PlayerPrefs::SetInt("SniperMode", mode == Mode::Sniper ? 1 : 0);
    engine::PlayerPrefs::SetInt("SoldierMode", mode == Mode::Soldier ? 1 : 0);
    GameObject* player =
        Obj("Player").Inactive().With<FPSPlayer>().With<CharacterStats>().With<engine::Rigidbody>().Build();
    // The Instance pointers are static and outlive a Range, so each new Range points them at its
    // own objects. Otherwise they would still refer to those of the test before.
    FPSPlayer::Instance = player->GetComponent<FPSPlayer>();
    playerBody = player->GetComponent<engine::Rigidbody>();
    level = Obj("Level").Inactive().With<SpyLevel>().Build()->GetComponent<SpyLevel>();
    TempGameManager::Instance = level;
    level->Control = Obj("Control").Inactive().With<OptimizeCodeForPlayer>().Build();
    playerDispatcher = level->Control->GetComponent<OptimizeCodeForPlayer>();
    level->CamObj = Obj("Main Camera").With<engine::Camera>().Build();
    playerCamera = level->CamObj->GetComponent<engine::Camera>();

    bt = Obj("Bullet Time").With<BulletTimeController>().With<TimeScaleController>().Build()
             ->GetComponent<BulletTimeController>();
    rig.Equip(*bt);
    // The anchors come in pairs under one index, which the tests compare with Counter. Each has
    // its own position (starts at x = 0, 1, 2 and looks at z = 3, 4, 5).
    for (int i = 0; i < 3; ++i) {
      starts.push_back(Obj("Start " + std::to_string(i)).At({static_cast<float>(i), 1.5f, -2}).Build());
      looks.push_back(Obj("Look " + std::to_string(i)).At({0, 1, 3.0f + i}).Build());
      bt->SlowMooStartPos.emplace_back(starts.back());
      bt->SlowMooStartLookPos.emplace_back(looks.back());
    }
    dispatcher = Obj("Dispatcher").With<CodeOptimizationManager>([&](CodeOptimizationManager& m) {
                   m.bulletTimerController = bt;
                 }).Build()->GetComponent<CodeOptimizationManager>();
    count = Obj("Counter").With<SpyCount>().Build()->GetComponent<SpyCount>();
    w.StepFrames(1);  // the dispatcher's first frame runs Init
    // Set after the first frame, so that nothing done during start-up can change them. Tests count
    // down from 3: one kill leaves 2.
    EnemyCount::Instance = count;
    count->Counter = 3;
    count->KillAllEnemies = true;
  }

  // The caller's duties before a start: the shooter frozen.
  void Freeze() {
    // The far plane of 0.2 differs from the 170 and 120 that sniper and soldier levels restore, so
    // a restore that did not happen is seen. In a tank level 0.2 is the value expected to remain.
    playerCamera->SetEnabled(false);
    playerCamera->farClipPlane = 0.2f;
    playerBody->isKinematic = true;
    playerDispatcher->SetEnabled(false);
  }

  // The order of the children matters. The hit camera tests expect the look target at Body/Neck,
  // the third child of the first child, so a new part must not be put in front of Neck or Body.
  GameObject* Soldier(float distance, const std::string& name = "Enemy") {
    GameObject* s = Obj(name).At({0, 0, distance}).With<QuietAI>().With<SpyStats>()
                        .Children({Obj("Body").Children({Obj("Hips"), Obj("Spine"), Obj("Neck")})})
                        .Build();
    return s;
  }

  // Builds and launches the bullet but tells the controller nothing about it. Tests that call a
  // camera method directly use this and set activeBullet themselves; Shoot adds the sequence
  // start.
  BulletSlowMoo* Fire(engine::Transform* target, Vector3 point, float force) {
    auto* bullet = Obj("Slow Bullet").With<BulletSlowMoo>().Build()->GetComponent<BulletSlowMoo>();
    bullet->ActiveBullet(3);
    bullet->Launch(force, target, point);
    return bullet;
  }

  // Freezes the shooter, launches the bullet and starts the sequence, in that order. It does not
  // ask GateOpen, so it can start a sequence during the cool-down or past the cap.
  BulletSlowMoo* Shoot(GameObject* target, float force = 100, bool gunInterior = false) {
    Freeze();
    const Vector3 point = target->transform()->position();
    BulletSlowMoo* bullet = Fire(target->transform(), point, force);
    // Must be set before StartSequence, which chooses its kind of start by it.
    bt->GunInterior_SlowMoo = gunInterior;
    bt->StartSequence(bullet, point);
    return bullet;
  }

  // The condition to check before starting a sequence. The count is compared with <=, so a count
  // equal to the cap still passes: after 4 sequences a fifth may start, after 5 the gate stays
  // shut even with the timer run out.
  bool GateOpen() const { return bt->Timer <= 0 && bt->HowManySlowMooIsActivated <= bt->HowManySlowMooCanBeActiveInLevel; }

  // The state that must hold after an end, whichever way it came about. Only the far plane depends
  // on the mode, so the caller passes it in.
  void ExpectGivenBack(float farClip) {
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(playerCamera->enabled());
    EXPECT_FLOAT_EQ(playerCamera->farClipPlane, farClip);
    EXPECT_TRUE(playerDispatcher->enabled());
    EXPECT_FALSE(playerBody->isKinematic);
    // At least one rather than exactly one, because some tests run several sequences on the same
    // Range and the number adds up.
    EXPECT_GE(level->hudRestores, 1);
    EXPECT_FALSE(rig.brain->gameObject()->activeSelf());
    EXPECT_FALSE(bt->activeBullet);
    EXPECT_TRUE(dispatcher->BulletObjs.empty());
  }
};

TEST(BulletTime, AllowsOneSequenceMoreThanItsCapAndCoolsDownOnlyOnceTheBulletIsGone) {
  Range r;
  for (int sequence = 1; sequence <= 6; ++sequence) {
    SCOPED_TRACE(sequence);
    ASSERT_EQ(r.GateOpen(), sequence <= 5);
    // The sixth pass is there only to see the gate shut; no shot is fired.
    if (sequence == 6) break;
    // A Ref turns false when the bullet is destroyed, which the loop below waits for. A bare
    // pointer would be left dangling.
    engine::Ref<BulletSlowMoo> bullet = r.Shoot(r.Soldier(30));
    EXPECT_FLOAT_EQ(r.bt->HowManySlowMooIsActivated, static_cast<float>(sequence));
    EXPECT_FLOAT_EQ(r.bt->Timer, 10);
    // Stops at the frame in which the bullet goes, so the timer is read before the cool-down has
    // got far. The limit of 600 frames keeps a bullet that never ends from hanging the test; the
    // assertion after it then fails.
    for (int frame = 0; frame < 60 * 10 && bullet; ++frame) r.w.StepFrames(1);
    ASSERT_FALSE(bullet);
    EXPECT_NEAR(r.bt->Timer, 10, 0.05f) << "no cool-down while the bullet flies";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    // Ten seconds of game time after the bullet went.
    r.w.StepSeconds(9.8f);
    // The two steps bracket the ten seconds: after 9.8 s the timer is still above zero, after 10.1
    // s it has run out.
    EXPECT_GT(r.bt->Timer, 0);
    EXPECT_FALSE(r.GateOpen());
    r.w.StepSeconds(0.3f);
    EXPECT_LE(r.bt->Timer, 0);
  }
}

TEST(BulletTime, ASniperStartFollowsTheBulletFromTheNextStartAnchor) {
  Range r;
  for (int shot = 0; shot < 4; ++shot) {
    SCOPED_TRACE(shot);
    // The start steps the counter on, and so does the hit camera.
    const int expected = (2 * shot + 1) % 3;
    GameObject* soldier = r.Soldier(40);
    r.Shoot(soldier);
    EXPECT_EQ(r.bt->Counter, expected);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    EXPECT_FLOAT_EQ(r.bt->timeScaleController->slowTimeScale, 0.2f);
    // An outside start plays the flight sound from its beginning; a gun interior start enters it
    // one second in.
    EXPECT_FLOAT_EQ(r.rig.flying->time(), 0);
    EXPECT_TRUE(r.rig.flying->isPlaying());
    ASSERT_TRUE(r.bt->trackInstance);
    engine::Transform* rail = r.bt->trackInstance->transform();
    EXPECT_EQ(rail->parent(), r.starts.at(expected)->transform());
    // The template's placement is its offset from the anchor.
    EXPECT_EQ(rail->localPosition(), (Vector3{0, 0.5f, -1}));
    ASSERT_TRUE(r.bt->dollyInstance);
    EXPECT_FLOAT_EQ(r.bt->dollyInstance->cart->m_Speed, 1.5f);
    // The cart must run on the copy of the rail made for this shot, not on the template it was
    // copied from.
    EXPECT_EQ(r.bt->dollyInstance->cart->m_Path.get(), r.bt->trackInstance.get());
    EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), r.looks.at(expected)->transform());
    r.w.StepFrames(1);
    EXPECT_TRUE(r.rig.brain->gameObject()->activeSelf());

    // The first rail change comes 0.2 s of game time later, a second of real time.
    r.w.StepSeconds(0.95f);
    EXPECT_EQ(r.bt->trackInstance->transform()->parent(), r.starts.at(expected)->transform());
    // At a time scale of 0.2 the change is due after one real second. The frame and the 0.95 s
    // before this fall just short of it, and this step goes just past it.
    r.w.StepSeconds(0.1f);
    ASSERT_TRUE(r.bt->trackInstance);
    EXPECT_EQ(r.bt->trackInstance->transform()->parent(), r.bt->activeBullet->transform());
    EXPECT_FLOAT_EQ(r.bt->dollyInstance->cart->m_Speed, 3);
    EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), r.bt->activeBullet->transform());
    r.w.StepSeconds(12);  // to the hit, the end and past the cool-down
    ASSERT_FALSE(r.bt->activeBullet);
    r.ExpectGivenBack(170);
  }
}

TEST(BulletTime, AGunInteriorStartPlaysTheFlightFromASecondAndStepsTheCounterBack) {
  // With a counter of 2, the hit steps it round to 0 and the end steps it back to 2, so the value
  // before and after is the same in each case.
  struct Case {
    int counterBefore;
    int counterAfter;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}};  // the hit steps on, the end steps back: 0 -> last
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counterBefore);
    Range r;
    r.bt->Counter = c.counterBefore;
    // Built inactive, so that finding it active at the end shows the controller switched it on.
    GameObject* rain = Obj("Rain").Inactive().Build();
    r.bt->DisableObjectsAndThenEnableAfterComplete = {rain};
    r.Shoot(r.Soldier(40), 100, true);
    EXPECT_FLOAT_EQ(r.rig.flying->time(), 1);
    EXPECT_TRUE(r.bt->FirstChangeCamera) << "the first tick builds the rail";
    EXPECT_EQ(r.bt->Counter, c.counterBefore);
    r.w.StepSeconds(12);
    EXPECT_EQ(r.bt->Counter, c.counterAfter);
    EXPECT_FALSE(r.bt->GunInterior_SlowMoo);
    EXPECT_TRUE(rain->activeSelf());
    r.ExpectGivenBack(170);
  }
}

// The sniper hit camera for each kind of target: where its rail goes, what the cart looks at,
// which sound plays and how slow time gets.
TEST(BulletTime, TheSniperHitCameraIsChosenByTheKindOfTarget) {
  // One row for each kind of target. The counter picks the rail and is part of the expected
  // clone's name, so a row fixes both the rail used and the place it is put.
  struct Case {
    const char* label;
    std::function<GameObject*(Range&)> target;  // at (0, 0, 20)
    int counter;
    Vector3 anchor;
    const char* look;  // path from the target, "" for the target itself
    const char* sound;
    float timeScale;
    bool skeleton = false;
  };
  auto soldier = [](Range& r) { return r.Soldier(20); };
  auto prop = [](bool drum, bool model, bool generator) {
    // Captures by value, because the returned function runs after prop has returned and its
    // parameters are gone.
    return [=](Range&) {
      Obj o("Prop");
      // The tests expect the third child of Base as the drum's look target and the first as the
      // model's. The three differ in name so that a wrong pick is told apart.
      o.At({0, 0, 20}).Children({Obj("Base").Children({Obj("Lid"), Obj("Barrel"), Obj("Valve")}), Obj("Smoke"), Obj("Top")});
      if (drum) o.With<SpyDrum>();
      if (model) o.With<SpyModel>([generator](SpyModel& m) { m.Generator = generator; });
      return o.Build();
    };
  };
  // A soldier marked for an x-ray kill. Model and Anatomy are added behind Body, so Body remains
  // the first child and Body/Neck is still the expected look target.
  auto skeleton = [](Range& r) {
    GameObject* s = r.Soldier(20);
    auto* stats = s->GetComponent<SpyStats>();
    stats->SkeletonKill = true;
    GameObject* model = Obj("Model").With<engine::MeshRenderer>().Build(s->transform());
    GameObject* anatomy = Obj("Anatomy").Inactive().Build(s->transform());
    auto organ = [&](const char* n) { return Obj(n).Inactive().With<engine::Animator>().Build(anatomy->transform())->GetComponent<engine::Animator>(); };
    // Filled by position, so the values must keep the order of the handler's fields. The material
    // belongs to the Range and outlives the controller's use of it.
    stats->skeletonHandler = {model, r.xray.get(), anatomy, organ("Rips1"), organ("Rips2"), organ("Lungs"), organ("Liver")};
    return s;
  };
  // Has the same components as a soldier, so only its name and its hierarchy set it apart: three
  // children under the root, and a spine with children of its own one level further down.
  auto boss = [](Range&) {
    return Obj("Boss").At({0, 0, 20}).With<QuietAI>().With<SpyStats>()
        .Children({Obj("Rig").Children({Obj("A"), Obj("Spine").Children({Obj("a"), Obj("b"), Obj("Chest")})}),
                   Obj("Cape"), Obj("Helmet")})
        .Build();
  };
  // The anchors are offsets from the target at (0, 0, 20): 1 up for a soldier or boss, 1.5 for an
  // x-ray kill, 2 for a drum, 4 for a generator, and 4 up and 2 nearer for another model. Metal
  // targets run at 0.1, half the slow scale of 0.2.
  const std::vector<Case> cases = {
      {"soldier", soldier, 1, {0, 1, 20}, "Body/Neck", "Hit Sound", 0.2f},
      {"soldier with the last rail", soldier, 2, {0, 1, 20}, "Body/Neck", "Hit Sound", 0.2f},
      {"skeleton kill", skeleton, 1, {0, 1.5f, 20}, "Body/Neck", "Skeleton Hit Sound", 0.2f, true},
      {"oil drum", prop(true, false, false), 1, {0, 2, 20}, "Base/Valve", "Metal Hit Sound", 0.1f},
      {"destructible model", prop(false, true, false), 1, {0, 4, 18}, "Base/Lid", "Metal Hit Sound", 0.1f},
      {"generator", prop(false, true, true), 1, {0, 4, 20}, "Base/Lid", "Metal Hit Sound", 0.1f},
      {"boss seen from the first rail", boss, 0, {0, 1, 20}, "Helmet", "Hit Sound", 0.2f},
      {"boss seen from another rail", boss, 1, {0, 1, 20}, "Rig/Spine/Chest", "Hit Sound", 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    GameObject* target = c.target(r);
    r.bt->Counter = c.counter;
    BulletSlowMoo* bullet = r.Fire(target->transform(), {0, 0, 20}, 100);
    // The bullet and the target point are set by hand instead of through StartSequence, so the
    // counter is not stepped by a start and the row's value is the one the hit camera sees.
    r.bt->activeBullet = bullet;
    r.bt->targetPosition = {0, 0, 20};
    r.bt->timeScaleController->slowTimeScale = 0.2f;
    r.bt->SniperChangeCamera();
    EXPECT_TRUE(r.w.Errors().empty()) << (r.w.Errors().empty() ? "" : r.w.Errors().front());
    EXPECT_EQ(r.bt->SecondRailcam_Pos->position(), c.anchor);
    ASSERT_TRUE(r.bt->trackInstance);
    EXPECT_EQ(r.bt->trackInstance->transform()->position(), c.anchor);
    // The rail is taken before the counter moves on, so the name carries the row's own number. An
    // x-ray kill uses its own rail whatever the counter is.
    EXPECT_EQ(r.bt->trackInstance->GetName(),
              std::string(c.skeleton ? "DollyTrackSkeleton" : "DollyTrackEnemy" + std::to_string(c.counter)) + "(Clone)");
    engine::Transform* look = std::string(c.look).empty() ? target->transform() : target->transform()->Find(c.look);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), look);
    EXPECT_FLOAT_EQ(r.bt->dollyInstance->cart->m_Speed, 0.5f) << "the hit cart keeps its own speed";
    // Checks the silent sources as well as the expected one, so a second sound playing along fails
    // the row.
    for (engine::AudioSource* s : {r.rig.hit, r.rig.skeletonHit, r.rig.metalHit})
      EXPECT_EQ(s->isPlaying(), s->GetName() == c.sound) << s->GetName();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, c.timeScale);
    EXPECT_EQ(r.bt->SkeletonKill, c.skeleton);
    EXPECT_FLOAT_EQ(r.bt->finishingCameraDuration, 2);
    EXPECT_TRUE(r.bt->HitAnEnemy);
    // The rails rotate on, except after an x-ray shot.
    EXPECT_EQ(r.bt->Counter, c.skeleton ? c.counter : (c.counter + 1) % 3);
  }
}

// The soldier stands at z = 20 and the camera is expected at 19.2, 0.8 nearer to the shooter. The
// first rail is raised by 1.5 and the second by 0.5.
TEST(BulletTime, TheFirstSniperLevelFramesTheThrowFromAboveAndBehind) {
  for (int counter : {0, 1}) {
    SCOPED_TRACE(counter);
    Range r;
    // Written after Init has already run in the Range, so only a read made later than that can see
    // it.
    engine::PlayerPrefs::SetInt("LevelSelected", 1);
    r.bt->EnableSniperShootAndEnemyThrowsFarAway = true;
    r.bt->Counter = counter;
    GameObject* soldier = r.Soldier(20);
    r.bt->activeBullet = r.Fire(soldier->transform(), {0, 0, 20}, 100);
    r.bt->SniperChangeCamera();
    EXPECT_EQ(r.bt->SecondRailcam_Pos->position(), (Vector3{0, counter == 0 ? 1.5f : 0.5f, 19.2f}));
  }
}

// However a sequence ends, time runs again and the shooter is given back, with the soldier's
// kill counted once.
TEST(BulletTime, EveryEndGivesThePlayerBackAndCountsTheKillOnce) {
  // Times are counted from the shot. Each row must have ended by endsBy, and a row with stillOnAt
  // must also be running at that moment, which keeps an end that comes too early from passing.
  struct Case {
    const char* label;
    Mode mode;
    float force;
    std::function<void(Range&)> before;  // before the shot
    std::function<void(Range&)> during;  // a quarter second after it
    float endsBy;                        // real seconds after the shot
    float stillOnAt;                     // real seconds at which it is still running (0: skip)
    float farClip;
  };
  auto nothing = [](Range&) {};
  const std::vector<Case> cases = {
      {"hit camera", Mode::Sniper, 100, nothing, nothing, 6, 2, 170},
      {"the bullet's prop call", Mode::Sniper, 100, nothing, [](Range& r) { r.bt->DestroySlowMoo(); }, 2, 0, 170},
      {"cart abort", Mode::Sniper, 100, nothing, [](Range& r) { r.bt->DisableIt(); }, 2, 0, 170},
      // In soldier levels the bullet kills on arrival; with no hit distance nothing else ends it.
      {"watchdog", Mode::Soldier, 100,
       [](Range& r) {
         r.bt->timeScaleController->slowTimeScale = 0.2f;
         r.bt->timeScaleController->SlowDownTime();  // as the shot's animation does
       },
       nothing, 77, 74, 120},
      {"a failing start", Mode::Sniper, 100, [](Range& r) { r.bt->SlowMooStartLookPos.clear(); }, nothing, 4, 0, 170},
      {"a hit camera without a rail", Mode::Sniper, 100, [](Range& r) { r.bt->enemyTrackingSetup.clear(); }, nothing, 6,
       0, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Range r(c.mode);
    // The changes in before reach a controller that has already run Init, and they come before the
    // soldier and the shot exist.
    c.before(r);
    GameObject* soldier = r.Soldier(30);
    r.Shoot(soldier, c.force);
    r.w.StepSeconds(0.25f);
    c.during(r);
    if (c.stillOnAt > 0) {
      r.w.StepSeconds(c.stillOnAt - 0.25f);
      EXPECT_LT(engine::Time::timeScale, 1);
      EXPECT_FALSE(r.playerCamera->enabled());
    }
    // Takes off the time already stepped, so that the total comes to endsBy. The first row runs
    // 0.25 + 1.75 + 4 = 6 s; a row without stillOnAt runs 0.25 + 1.75 = 2 s.
    r.w.StepSeconds(c.endsBy - std::max(0.25f, c.stillOnAt));
    r.ExpectGivenBack(c.farClip);
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    EXPECT_EQ(r.count->Counter, 2);
    // Leaves time for a routine still running from the ended sequence to fire. It must not kill or
    // count the soldier a second time.
    r.w.StepSeconds(5);
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    EXPECT_EQ(r.count->Counter, 2);
  }
}

TEST(BulletTime, ACartAbortHoldsOnlyATenthOfASecond) {
  Range r(Mode::Soldier);
  engine::Ref<BulletSlowMoo> bullet = r.Shoot(r.Soldier(30), 100);
  r.w.StepSeconds(0.5f);
  ASSERT_FALSE(bullet->HitOnce) << "the soldier was hit on arrival";
  // Set to 2 s so that it clearly differs from the abort's own hold. If the abort waited for this
  // duration, the dispatcher would still be off at the last check.
  r.bt->finishingCameraDuration = 2;
  r.bt->DisableIt();
  EXPECT_TRUE(r.playerCamera->enabled()) << "the player's camera comes back at once";
  // After 0.05 s the player's dispatcher must still be off and after 0.15 s everything is back,
  // which places the end around a tenth of a second.
  r.w.StepSeconds(0.05f);
  EXPECT_FALSE(r.playerDispatcher->enabled());
  r.w.StepSeconds(0.1f);
  r.ExpectGivenBack(120);
}

// Aborts with no sequence running, so what is seen comes from DisableIt alone. Tank mode has
// neither preference set and keeps the 0.2 that Freeze put there.
TEST(BulletTime, TheFarClipPlaneIsRestoredByMode) {
  const struct {
    Mode mode;
    float farClip;
  } cases[] = {{Mode::Sniper, 170}, {Mode::Soldier, 120}, {Mode::Tank, 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.farClip);
    Range r(c.mode);
    r.Freeze();
    r.bt->DisableIt();
    r.w.StepSeconds(0.5f);
    EXPECT_TRUE(r.playerCamera->enabled());
    EXPECT_FLOAT_EQ(r.playerCamera->farClipPlane, c.farClip);
  }
}

// A hit subject found by one sequence must not end the next before its bullet arrives: the second
// soldier still dies and counts.
TEST(BulletTime, ASecondSniperSequenceWaitsForItsOwnBullet) {
  Range r;
  r.bt->distanceToChangeCamera = 3.5f;
  // Init has already run once in the Range, before this distance was set, so it is run again to
  // start from the new value.
  r.bt->Init();
  for (int shot = 1; shot <= 2; ++shot) {
    SCOPED_TRACE(shot);
    GameObject* soldier = r.Soldier(30);
    engine::Ref<BulletSlowMoo> bullet = r.Shoot(soldier, 100);
    // Waits for this shot's bullet to go, up to 900 frames. The next shot follows after 3 s,
    // inside the cool-down, which is possible because Shoot does not ask the gate.
    for (int frame = 0; frame < 60 * 15 && bullet; ++frame) r.w.StepFrames(1);
    r.w.StepSeconds(3);
    EXPECT_EQ(r.level->hudRestores, shot) << "one end per sequence, at its own hit camera";
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    EXPECT_EQ(r.count->Counter, 3 - shot);
    r.ExpectGivenBack(170);
  }
}


// Outside sniper levels the hit camera is built by ChangeCamera, by the kind of target.
TEST(BulletTime, TheSoldierHitCameraIsChosenByTheKindOfTarget) {
  // A row with rail false expects no rail to be built, so its anchor and look are not read.
  struct Case {
    const char* label;
    Mode mode;
    std::function<GameObject*(Range&)> target;  // at (0, 0, 20)
    bool rail;           // a hit rail is built
    Vector3 anchor;
    const char* look;    // path from the target
    bool ends;           // the finishing sequence is started
  };
  auto soldier = [](Range& r) { return r.Soldier(20); };
  auto prop = [](bool drum) {
    return [=](Range&) {
      Obj o("Prop");
      // Here a prop's anchor is the world position of the part looked at, so the parts have
      // offsets: Lid ends at (0, 1 + 0.5, 20) and Valve at (1, 0, 20).
      o.At({0, 0, 20}).Children({Obj("Base").At({0, 1, 0}).Children({Obj("Lid").At({0, 0.5f, 0})}), Obj("Smoke"),
                                 Obj("Valve").At({1, 0, 0})});
      if (drum)
        o.With<SpyDrum>();
      else
        o.With<SpyModel>();
      return o.Build();
    };
  };
  auto boss = [](Range&) {
    return Obj("Boss").At({0, 0, 20}).With<QuietAI>().With<SpyStats>()
        .Children({Obj("Rig"), Obj("Cape"), Obj("Helmet")}).Build();
  };
  const std::vector<Case> cases = {
      {"soldier", Mode::Soldier, soldier, true, {0, 1, 20}, "Body/Neck", true},
      {"boss", Mode::Soldier, boss, true, {0, 1, 20}, "Helmet", true},
      {"oil drum", Mode::Soldier, prop(true), true, {1, 0, 20}, "Valve", true},
      {"destructible model", Mode::Soldier, prop(false), true, {0, 1.5f, 20}, "Base/Lid", true},
      // In sniper levels the bullet is slowed and the hit camera waits for 2 m.
      {"soldier in a sniper level", Mode::Sniper, soldier, false, {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Range r(c.mode);
    GameObject* target = c.target(r);
    BulletSlowMoo* bullet = r.Fire(target->transform(), {0, 0, 20}, 100);
    r.bt->activeBullet = bullet;
    r.bt->targetPosition = {0, 0, 20};
    // The starting values are chosen so that a change shows: 0.3 must become the time scale when a
    // rail is built, while in a sniper level it drops to 0.1, the flag is cleared and the bullet's
    // force falls from 100 to 10.
    r.bt->timeScaleController->slowTimeScale = 0.3f;
    r.bt->IncreaseSpeedGradually = true;
    r.bt->ChangeCamera();
    EXPECT_TRUE(r.w.Errors().empty()) << (r.w.Errors().empty() ? "" : r.w.Errors().front());
    EXPECT_TRUE(r.rig.hit->isPlaying());
    EXPECT_TRUE(r.bt->isLastCameraActive);
    EXPECT_TRUE(r.rig.effect->enabled());
    EXPECT_EQ(r.bt->HitAnEnemy, c.ends);
    if (c.rail) {
      ASSERT_TRUE(r.bt->trackInstance);
      EXPECT_EQ(r.bt->trackInstance->GetName(), "DollyTrackEnemy0(Clone)");
      EXPECT_EQ(r.bt->trackInstance->transform()->position(), c.anchor);
      EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), target->transform()->Find(c.look));
      EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.3f);
    } else {
      EXPECT_FALSE(r.bt->trackInstance);
      EXPECT_FLOAT_EQ(bullet->shootingForce, 10);
      EXPECT_FLOAT_EQ(r.bt->timeScaleController->slowTimeScale, 0.1f);
      EXPECT_FALSE(r.bt->IncreaseSpeedGradually);
    }
    // A second call only sets the camera effect.
    r.bt->ChangeCamera();
    r.w.StepSeconds(1.5f);
    // The finishing sequence may have started once, not twice, despite the two calls. In the
    // sniper row it has not started at all.
    EXPECT_EQ(r.level->hudRestores, c.ends ? 1 : 0);
  }
}

// The end of a sequence must not depend on the hit camera having been built: with the rail
// blocked, the player still gets control back and the soldier still dies once.
TEST(BulletTime, ASoldierWithoutAHitRailStillEndsTheSequence) {
  Range r(Mode::Soldier);
  auto* blocked = Obj("Blocked Rail").Build(r.rig.templates->transform())->AddComponent<BlockedRail>();
  // Takes over the path of the rail it replaces, so the answer about the way being clear is the
  // only difference.
  blocked->path = r.bt->enemyTrackingSetup.at(0).avaliableTrack->path;
  r.bt->enemyTrackingSetup.at(0).avaliableTrack = blocked;
  GameObject* soldier = r.Soldier(30);
  r.Shoot(soldier, 100);
  r.bt->distanceToChangeCamera = 1;
  r.w.StepSeconds(3);
  r.ExpectGivenBack(120);
  EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
}

// The tank gun runs the shell start on its own component; the hit camera wrecks the tank.
TEST(BulletTime, AShellSequenceWrecksTheTankOnceAndGivesTheTankBack) {
  Range r(Mode::Tank);
  FPSPlayer::Instance = nullptr;  // no soldier in a tank level
  r.bt->TankShellSlowMoo = true;
  r.bt->timeScaleController->slowTimeScale = 0.25f;
  GameObject* hull = Obj("Player Tank").With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                         .With<TankController>().With<FireScript>()
                         .Children({Obj("Turret"), Obj("Rail Mount").At({0, 2, 0})}).Build();
  TankController::instance = hull->GetComponent<TankController>();  // as its first frame makes it
  auto* tanksLeft = Obj("Tanks Left").With<SpyTankCount>().Build()->GetComponent<SpyTankCount>();
  EnemyTankCount1::TankCount = 3;
  // Stands where the tank stands and outlives it, so the hit camera has something to look at once
  // the tank is destroyed.
  GameObject* wreck = Obj("Wreck").At({0, 0, 60}).Build();
  r.Freeze();
  GameObject* enemyObj = Obj("Enemy Tank").At({0, 0, 60}).With<DestroyTank1>([&](DestroyTank1& t) { t.DestroyBody = wreck; })
                          .Build();
  engine::Ref<GameObject> enemy = enemyObj;
  GameObject* explosion = Obj("Explosion").Inactive().Build();
  // The rig owns the clip and the shell gets a bare pointer. A later push_back may move the
  // unique_ptr but not the clip itself, so the pointer stays valid.
  r.rig.clips.push_back(std::make_unique<engine::AudioClip>("Tank Explosion", 2.0f));
  GameObject* shellObj = Obj("Shell").At({0, 2, 2}).With<engine::AudioSource>().With<TankShellSlowMoo>([&](TankShellSlowMoo& s) {
                             s.hitTransform = enemyObj->transform();
                             s.ExplosionParticle = explosion;
                             s.TankExplosion = r.rig.clips.back().get();
                             s.shootingForce = 50;
                             s.hitPoint = {0, 0, 60};  // as the gun launches it; the shell stays short of it
                           }).Children({Obj("Model"), Obj("Mount")}).Build();
  engine::Ref<TankShellSlowMoo> shell = shellObj->GetComponent<TankShellSlowMoo>();
  r.bt->TankSlowMooStart = true;  // the tank gun's own step
  // The shell start is a coroutine and does nothing unless started. It runs at once up to its
  // first wait, which is why the checks that follow hold before a frame is stepped.
  hull->GetComponent<FireScript>()->StartCoroutine(r.bt->StartSequence(shell.get(), {0, 0, 60}));

  EXPECT_FLOAT_EQ(r.bt->HowManySlowMooIsActivated, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
  ASSERT_TRUE(r.bt->trackInstance);
  EXPECT_EQ(r.bt->trackInstance->transform()->parent(), hull->transform()->GetChild(1));
  EXPECT_EQ(r.bt->trackInstance->transform()->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), hull->transform());
  EXPECT_FALSE(r.rig.brain->gameObject()->activeSelf()) << "shown only at the end of the frame";
  r.w.StepFrames(1);
  EXPECT_TRUE(r.rig.brain->gameObject()->activeSelf());
  // The first rail change, 0.15 s of game time later, follows the shell.
  r.w.StepSeconds(0.55f);
  EXPECT_EQ(r.bt->trackInstance->transform()->parent(), hull->transform()->GetChild(1));
  r.w.StepSeconds(0.1f);
  EXPECT_EQ(r.bt->trackInstance->transform()->parent(), shellObj->transform()->GetChild(1));

  // The shell passes its point twice over: the tank is wrecked and counted once.
  r.bt->ChangeCamera();
  r.bt->ChangeCamera();
  r.w.StepFrames(1);
  EXPECT_FALSE(enemy) << "the tank goes in the same call";
  EXPECT_EQ(TankController::TankKillsCounter, 1);
  EXPECT_EQ(EnemyTankCount1::TankCount, 2);
  EXPECT_EQ(tanksLeft->shown, 1);
  EXPECT_TRUE(shellObj->GetComponent<engine::AudioSource>()->isPlaying());
  ASSERT_TRUE(r.bt->trackInstance);
  EXPECT_EQ(r.bt->trackInstance->transform()->position(), wreck->transform()->position());
  EXPECT_EQ(r.bt->dollyInstance->virtualCamera->LookAt.get(), wreck->transform());

  r.w.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(r.bt->TankSlowMooStart);
  EXPECT_FALSE(shell);
  EXPECT_FALSE(hull->GetComponent<engine::Rigidbody>()->isKinematic) << "the tank runs again";
  EXPECT_FLOAT_EQ(r.playerCamera->farClipPlane, 0.2f) << "tank levels keep their own range";
}

// The second style: the camera rides the bullet, then waits at the soldier's slow-motion spot.
TEST(BulletTime, TheSecondStyleRidesTheBulletAndKeepsItsCameraForTheNextShot) {
  Range r(Mode::Soldier);
  GameObject* soldier = r.Soldier(30);
  // The camera is expected to look at Chest, three parents above Head, so the chain must keep this
  // depth.
  GameObject* look = Obj("Chest").Children({Obj("Neck").Children({Obj("Jaw").Children({Obj("Head")})})})
                         .Build(soldier->transform());
  GameObject* spot = Obj("Slow Moo Pos").At({1, 2, 27}).Build();
  auto* ai = soldier->GetComponent<QuietAI>();
  ai->Head = look->transform()->Find("Neck/Jaw/Head")->gameObject();
  ai->SlowMooPos = spot;
  r.rig.clips.push_back(std::make_unique<engine::AudioClip>("Whoosh", 2.0f));
  GameObject* riding = Obj("Normal Virtual Camera").Inactive().With<engine::VirtualCamera>()
                           .With<engine::AudioSource>([&](engine::AudioSource& a) {
                             // Keeps the source from starting just because its object is switched
                             // on, so a playing sound shows that the controller started it.
                             a.playOnAwake = false;
                             a.clip = r.rig.clips.back().get();
                           }).Build();
  GameObject* lines = Obj("Speed Lines").Inactive().Build();
  r.bt->NormalVirtualCamera = riding;
  r.bt->SpeedLines = lines;
  auto* playerSound = FPSPlayer::Instance->gameObject()->AddComponent<engine::AudioSource>();
  for (int shot = 1; shot <= 2; ++shot) {
    SCOPED_TRACE(shot);
    // The second soldier borrows the head and the spot of the first, which is still in the world
    // because SpyStats only counts the kill. Both shots therefore share one look target.
    if (shot == 2) soldier = r.Soldier(30), ai = soldier->GetComponent<QuietAI>(), ai->Head = look->transform()->Find("Neck/Jaw/Head")->gameObject(), ai->SlowMooPos = spot;
    r.Freeze();
    // Launched at 25 so that the start's change to 50 can be seen.
    BulletSlowMoo* bullet = r.Fire(soldier->transform(), {0, 0, 30}, 25);
    r.bt->StartSequence2(bullet, {0, 0, 30}, soldier->transform());
    EXPECT_TRUE(r.w.Errors().empty()) << (r.w.Errors().empty() ? "" : r.w.Errors().front());
    EXPECT_FLOAT_EQ(bullet->shootingForce, 50);
    EXPECT_FLOAT_EQ(r.bt->distanceToChangeCamera, 3.5f);
    EXPECT_FALSE(r.bt->IfChangeCamera);
    EXPECT_TRUE(lines->activeSelf());
    EXPECT_TRUE(riding->activeSelf());
    EXPECT_EQ(riding->transform()->parent(), bullet->transform());
    EXPECT_EQ(riding->GetComponent<engine::VirtualCamera>()->LookAt.get(), look->transform());
    EXPECT_TRUE(riding->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(playerSound->enabled()) << "the player's sounds are silenced for the shot";
    // At 50 units a second of unslowed flight, 0.56 s covers 28 units, just past the 26.5 at which
    // 3.5 remain of the 30.
    r.w.StepSeconds(0.56f);  // within 3.5 of the point
    EXPECT_EQ(riding->transform()->parent(), nullptr);
    EXPECT_EQ(riding->transform()->position(), spot->transform()->position());
    EXPECT_FALSE(lines->activeSelf());
    r.w.StepSeconds(2);
    r.ExpectGivenBack(120);
    EXPECT_TRUE(playerSound->enabled()) << "and given back with the player";
    EXPECT_FALSE(riding->activeSelf());
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    EXPECT_EQ(r.count->Counter, 3 - shot);
  }
}

// Ended before its hit camera, the second style's camera is taken off the bullet, not destroyed with it.
TEST(BulletTime, TheSecondStyleCameraOutlivesABulletEndedEarly) {
  Range r(Mode::Soldier);
  GameObject* soldier = r.Soldier(300);
  // Built from the outside in: A under the soldier, then B, C and Head, which gives the head the
  // three parents that the second style climbs to find its look target.
  GameObject* head = Obj("Head").Build(Obj("C").Build(Obj("B").Build(Obj("A").Build(soldier->transform())->transform())->transform())->transform());
  soldier->GetComponent<QuietAI>()->Head = head;
  GameObject* riding = Obj("Normal Virtual Camera").Inactive().With<engine::VirtualCamera>().With<engine::AudioSource>().Build();
  r.bt->NormalVirtualCamera = riding;
  r.Freeze();
  // The target is 300 away, too far for the bullet to reach in the half second before the end is
  // called, so the camera is still attached to it then.
  BulletSlowMoo* bullet = r.Fire(soldier->transform(), {0, 0, 300}, 25);
  r.bt->StartSequence2(bullet, {0, 0, 300}, soldier->transform());
  r.w.StepSeconds(0.5f);
  r.bt->DestroySlowMoo();
  r.w.StepSeconds(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  // Destroying an object takes its children with it, so the camera survives only if it was
  // detached first. The bare pointer does not become null by itself, hence the Alive check.
  EXPECT_TRUE(riding != nullptr && engine::Alive(riding));
}

}  // namespace
}  // namespace bullet_time_test
}  // namespace game
