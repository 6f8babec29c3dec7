// The chase on a walkable mesh: the run to where the target was last seen, the search near that
// spot, the stuck watch in both modes, the run to a point of interest and the run behind the player.
#include <algorithm>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "walking_rig.h"

namespace soldier_rig {
namespace {

using game::ChaseBehavior;
using Mission = game::KillAllEnemies_EnemiesInstantiatingMission;

// Each test puts soldiers on a walkable ground, orders a run and measures what ends it. A soldier
// that loses sight of its target keeps the last known position and runs there; being stuck for
// half a second, or three seconds spent near the spot, makes it pick a target again. Who that
// target is depends on the player, on the soldier's own flag, and on two pieces of global state,
// the SniperMode preference and Mission::Instance, so both must be set before the soldier is
// stepped. Stop orders are read from the UnitControl that Legs returns.
class ChaseTest : public WalkingField {
 protected:
  void SetUp() override {
    WalkingField::SetUp();
    AddGround();
  }

  // A character the soldiers may be sent after instead of the player.
  CharacterStats* AddHostage(Vector3 at) {
    GameObject* hostage = Obj("Hostage").Layer(15).At(at)
                              .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                              .With<CharacterStats>()
                              .Build();
    Sync();
    return hostage->GetComponent<CharacterStats>();
  }

  // The mission is published in the static Instance by hand, so it outlives the call: a test that
  // wants no mission afterwards has to put null back itself.
  Mission* AddMission(GameObject* otherTarget) {
    auto* mission = Obj("Mission").With<Mission>().Build()->GetComponent<Mission>();
    mission->TargetOtherThenPlayer = otherTarget;
    Mission::Instance = mission;
    return mission;
  }

  game::UnitControl* Legs(const Soldier& s) { return s.obj->GetComponent<game::UnitControl>(); }
};

TEST_F(ChaseTest, ChaserRunsToTheExactSpotWhereTheTargetVanishedThenTurnsToThePlayer) {
  // Six metres wide and halfway to the player, the wall cuts the line of sight on the first frame
  // yet leaves both ends open for a path around it.
  AddWall({0, 1, 6}, {6, 4, 0.2f});
  AddPlayer({0, 0, 12});
  Soldier s = AddWalker({.name = "Chaser", .state = AIstates::chase}, 4);
  s.ai->target = playerStats;
  Frames(1);
  ASSERT_FALSE(s.ai->target) << "behind the wall the target is lost";
  const Vector3 spot{0, 0, 12};
  EXPECT_EQ(s.ai->lastKnownPosition, spot) << "the exact position, without the sight test's drop";

  // The player steps aside, in view of the spot; a soldier without a target does not look for it.
  player->transform()->SetPosition({8, 0, 12});
  Sync();
  // Minus one means not there yet. The arrival time is taken once, on the first check within a
  // metre of the spot, and later checks leave it alone.
  float arrived = -1;
  float t = 0;
  // The condition keeps its own clock: every call adds one frame time, so t is in seconds only
  // while it is called once per frame. Arrival is noted before the addition, which puts at most a
  // frame or so into t - arrived, well inside the 0.1 s tolerance.
  ASSERT_TRUE(StepUntil(
      [&] {
        if (arrived < 0 && FlatDistance(s.obj, spot) <= 1) arrived = t;
        t += w.dt();
        return static_cast<bool>(s.ai->target);
      },
      15));
  EXPECT_LT(FlatDistance(s.obj, spot), 1.0f) << "it ran around the wall to the spot";
  ASSERT_GE(arrived, 0);
  EXPECT_NEAR(t - arrived, 0.5f, 0.1f) << "arriving counts as stuck: half a second later the player is the target";
  EXPECT_EQ(s.ai->target.get(), playerStats);
  // A stop is an order to go to where the soldier already stands, so the destination has to lie
  // within 10 cm of its own position.
  EXPECT_LT(engine::Distance(Legs(s)->destPosition, s.obj->transform()->position()), 0.1f) << "told to stop";
  EXPECT_FALSE(s.ai->goToPos);
  EXPECT_TRUE(s.stats->run);
  // Stepped by hand from here, so the has-target a sighting leads to is seen before the next step
  // goes on to decide how to fight.
  StepByHand();
  bool inView = false;
  // The loop ends on the very step that shows hastarget, because one more step could already have
  // replaced that state.
  for (int i = 0; i < 3 && !inView; ++i) {
    Step(s);
    inView = s.ai->aiStates == AIstates::hastarget;
  }
  EXPECT_TRUE(inView) << "the player is in view";
}

TEST_F(ChaseTest, WithoutAPlayerTheChaserSearchesThreeSecondsAfterReachingTheSpot) {
  Obj("Waves").With<game::MachineGunner_EnemiesManager>().Build();  // soldiers step without a player
  AddWall({0, 1, 6}, {6, 4, 0.2f});
  CharacterStats* hostage = AddHostage({0, 0, 12});
  AddMission(hostage->gameObject());
  Soldier s = AddWalker({.name = "Chaser", .state = AIstates::chase, .setup = [](EnemyAI& ai) {
                           ai.TargetOtherthenPlayer = true;
                         }}, 4);
  s.ai->target = hostage;
  Frames(1);
  ASSERT_FALSE(s.ai->target);
  const Vector3 spot = s.ai->lastKnownPosition;
  EXPECT_EQ(spot, Vector3(0, 0, 12));
  // Moved only after the first frame has stored the last known position, so the run still leads to
  // z = 12 and not to where the hostage is now.
  hostage->transform()->SetPosition({-12, 0, 0});  // gone, out of sight of the spot
  Sync();

  float near = -1;
  float t = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The nearness limit is a full 3D distance of 2 m, unlike the flat 1 m used for the final
        // position below. The clock starts while the soldier is still running and it covers the
        // rest of the way during the three seconds.
        if (near < 0 && engine::Distance(s.obj->transform()->position(), spot) <= 2) near = t;
        t += w.dt();
        return static_cast<bool>(s.ai->target);
      },
      20));
  ASSERT_GE(near, 0) << "it never came near the spot";
  EXPECT_NEAR(t - near, 3.0f, 0.05f) << "three seconds within 2 m, then the search";
  EXPECT_EQ(s.ai->target.get(), hostage) << "the search takes the hostage again";
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
  EXPECT_LT(FlatDistance(s.obj, spot), 1.0f);
}

TEST_F(ChaseTest, AStuckRunEndsAfterHalfASecondWithANewTargetAndAStop) {
  enum class Expect { Player, Hostage, Nobody };
  // missionTarget decides whether a mission naming the hostage exists at all, sentAfterOther sets
  // the soldier's own flag. The two are varied separately: in sniper mode the mission alone is
  // enough to pick the hostage, while the flag without a mission leaves the soldier with nobody.
  const struct {
    const char* name;
    int sniperMode;
    bool missionTarget;
    bool sentAfterOther;
    Expect target;
  } rows[] = {
      {"outside sniper mode", 0, false, false, Expect::Player},
      {"outside sniper mode, the mission's target does not count", 0, true, true, Expect::Player},
      {"sniper mode", 1, false, false, Expect::Player},
      {"sniper mode with the mission's other target", 1, true, false, Expect::Hostage},
      {"sniper mode, sent after another target that is not there", 1, false, true, Expect::Nobody},
  };
  AddPlayer({0, 0, 6});
  CharacterStats* hostage = AddHostage({-6, 0, 6});
  // Each row gets its own lane 10 m further on, at x = -15, -5, 5, 15 and 25, with the player 4 m
  // to one side of the soldier and the hostage 4 m to the other.
  float x = -15;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    // The preference carries over from row to row, so it is written each time, zero included.
    engine::PlayerPrefs::SetInt("SniperMode", row.sniperMode);
    // Clears the mission left by the row before; the last row follows one that has a mission and
    // would otherwise find the hostage.
    Mission::Instance = nullptr;
    if (row.missionTarget) AddMission(hostage->gameObject());
    player->transform()->SetPosition({x + 4, 0, 6});
    hostage->transform()->SetPosition({x - 4, 0, 6});
    Sync();
    // Last seen on a spot off the walkable mesh: the agent gets no path and stands still.
    Soldier s = AddWalker({.name = row.name, .position = {x, 0, 0}, .state = AIstates::chase,
                           .setup = [&row](EnemyAI& ai) {
                             ai.TargetOtherthenPlayer = row.sentAfterOther;
                             ai.lastKnownPosition = {0, 0, 60};
                           }});
    auto* chase = s.obj->GetComponent<ChaseBehavior>();
    Frames(1);
    EXPECT_TRUE(s.ai->goToPos) << "the run to the last known position is ordered";
    float t = 0;
    float longest = 0;
    const bool retargeted = StepUntil(
        [&] {
          t += w.dt();
          // The peak has to be collected on every frame, since the timer is back at zero by the
          // time the soldier has a new target.
          longest = std::max(longest, chase->_stuckTimer);
          return static_cast<bool>(s.ai->target);
        },
        2);
    if (row.target == Expect::Nobody) {
      EXPECT_FALSE(retargeted);
      // Two seconds go by without a target, so a peak of no more than half a second plus one frame
      // proves that the timer was reset and did not just keep growing.
      EXPECT_LT(longest, 0.5f + w.dt()) << "the clock starts over each half second";
      EXPECT_TRUE(s.ai->goToPos) << "it keeps its order";
    } else {
      ASSERT_TRUE(retargeted);
      EXPECT_GT(t, 0.5f);
      EXPECT_LT(t, 0.6f);
      EXPECT_EQ(s.ai->target.get(), row.target == Expect::Player ? playerStats : hostage);
      EXPECT_LT(engine::Distance(Legs(s)->destPosition, s.obj->transform()->position()), 0.1f) << "told to stop";
      EXPECT_FALSE(s.ai->goToPos);
      EXPECT_TRUE(s.stats->run);
      EXPECT_FLOAT_EQ(chase->_stuckTimer, 0);
    }
    s.obj->SetActive(false);
    x += 10;
  }
}

TEST_F(ChaseTest, ARunToAPointOfInterestSearchesOnceWithinThreeAndAHalfMetres) {
  AddPlayer({12, 0, -12});
  engine::Transform* point = Marker("Point of interest", {0, 0, 12});
  Soldier s = AddWalker({.name = "Runner", .state = AIstates::moveToPos, .setup = [point](EnemyAI& ai) {
                           ai.PointOfInterest = point->gameObject();
                           ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = false;
                         }}, 4);
  ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates == AIstates::chase; }, 10));
  const float left = engine::Distance(s.obj->transform()->position(), point->position());
  EXPECT_LE(left, 3.5f);
  // With the upper limit this leaves a half-metre window: the switch must come on crossing 3.5 m,
  // not after running on to the point.
  EXPECT_GT(left, 3.0f) << "the search comes as soon as it is within reach";
  EXPECT_EQ(s.ai->target.get(), playerStats);
  EXPECT_TRUE(s.stats->alert);
}

TEST_F(ChaseTest, GoingBehindThePlayerRunsOnlyFromAfarAndTurnsToThePlayer) {
  const struct {
    float fromBack;
    bool runs;
    bool turns;
  } rows[] = {{10, true, true}, {3, false, true}, {0.5f, false, false}};
  // The player stands to the side while the PlayerBack marker lies straight ahead, so a turn of
  // the soldier shows that it faces the player and not the place it runs to.
  AddPlayer({10, 0, 0});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fromBack);
    StepByHand();
    Soldier s = AddWalker({.name = "Follower", .state = AIstates::onAlertBehaviours});
    auto* chase = s.obj->GetComponent<ChaseBehavior>();
    chase->PlayerBack = Marker("PlayerBack", {0, 0, row.fromBack})->gameObject();
    Frames(1);
    const engine::Quaternion before = s.obj->transform()->rotation();
    chase->GoTowardsPlayer();
    EXPECT_EQ(s.ai->goToPos, row.runs);
    EXPECT_EQ(Legs(s)->moveToPosition, row.runs);
    EXPECT_EQ(s.stats->run, row.runs);
    const float turned = engine::Angle(before, s.obj->transform()->rotation());
    // The player is 90 degrees off and one call covers 3 * dt of that angle: a frame of 0.02 s
    // would give 5.4 degrees.
    if (row.turns) EXPECT_NEAR(turned, 90 * 3 * w.dt(), 0.05f) << "a step toward the player, at three times the frame time";
    else EXPECT_FLOAT_EQ(turned, 0);

    // An allied soldier never goes there.
    s.ai->PlayerSoldier = true;
    // The 10 m row has just set this order, so it is cleared first; otherwise the check below
    // would read the old one.
    s.ai->goToPos = false;
    chase->GoTowardsPlayer();
    EXPECT_FALSE(s.ai->goToPos);
    s.obj->SetActive(false);
  }
}

}  // namespace
}  // namespace soldier_rig
