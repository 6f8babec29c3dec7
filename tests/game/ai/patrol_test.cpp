// Patrol along waypoints on a walkable mesh: the order the stops are visited in, the turn and the
// actions at a stop, the alert routine a scene can run, and the alert decay.
#include <cmath>
#include <string>
#include <vector>

#include "game/ai/AlertBehaviorMain.h"
#include "walking_rig.h"

namespace soldier_rig {
namespace {

using game::AlertBehaviorMain;
using game::CommonBehavior;
using game::WaypointsBase;

// Runs a routine a scene binds to a soldier, once per frame.
class RoutineDriver : public engine::Behaviour {
 public:
  // Called from Update while set. Tests assign it after Init, and clear it when the routine must
  // stop running.
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

// Gives each test a walkable ground and a player 15 m behind the origin. Tests add a soldier with
// its waypoints set in setup, step frames, and read the progress from CommonBehavior's own fields.
// Where a test loops over rows, they share one world, so each row deactivates its soldier before
// the next one is added.
class PatrolTest : public WalkingField {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the ground and the player are added to the world it
    // prepares.
    WalkingField::SetUp();
    AddGround();
    AddPlayer({0, 0, -15});
  }

  // Yaw of the soldier in degrees, about the vertical.
  static float Yaw(const GameObject* obj) {
    const Vector3 f = obj->transform()->forward();
    // With x as the first argument, +z gives 0, +x gives 90 and -x gives -90 degrees.
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  }

  // The short default keeps a route moving; tests that study a single stop pass 100 so that the
  // wait outlasts them.
  WaypointsBase Stop(engine::Transform* at, float wait = 0.3f) {
    WaypointsBase wp;
    wp.targetDestination = at;
    wp.waitTime = wait;
    return wp;
  }
};

struct RouteRow {
  const char* name;
  int count;
  bool circular;
  int stopListAt;  // -1: none
  // Indices into the route, in the order the stops are reached.
  std::vector<int> arrivals;
  bool settles;  // the walk ends: no arrival after the listed ones
};

TEST_F(PatrolTest, StopsAreVisitedInTheOrderOfTheList) {
  // A ping-pong list turns at its ends without counting the end stop twice: 0, 1, 2, then 1, 0, 1.
  // A circular one goes from 2 straight back to 0.
  const RouteRow rows[] = {
      {"one waypoint: goes there and stays", 1, false, -1, {0}, true},
      {"ping-pong of three", 3, false, -1, {0, 1, 2, 1, 0, 1}, false},
      {"ping-pong of two", 2, false, -1, {0, 1, 0, 1}, false},
      {"circular list of three", 3, true, -1, {0, 1, 2, 0, 1}, false},
      {"a stop list ends the walk there", 3, true, 1, {0, 1}, true},
  };
  for (const RouteRow& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    std::vector<engine::Transform*> marks;
    std::vector<WaypointsBase> route;
    for (int i = 0; i < row.count; ++i) {
      // The stops lie at x = -6, 0 and 6 on the line z = 5. The soldier starts 5 m short of the
      // first, so even arrival 0 needs a walk.
      marks.push_back(Marker("Waypoint", {-6.0f + 6.0f * static_cast<float>(i), 0, 5}));
      route.push_back(Stop(marks.back()));
      // With stopListAt at -1 no index matches, so no stop ends the walk.
      route.back().stopList = i == row.stopListAt;
    }
    Soldier s = AddWalker({.name = row.name, .position = {-6, 0, 0}, .setup = [&](EnemyAI& ai) {
                             auto* patrol = ai.GetComponent<CommonBehavior>();
                             patrol->waypoints = route;
                             patrol->circularList = row.circular;
                           }}, 4);
    auto* patrol = s.obj->GetComponent<CommonBehavior>();
    std::vector<int> arrivals;
    bool wasAt = false;
    // A route that settles is watched for the full 8 seconds, to show that no further arrival
    // follows. For the others 30 seconds is just an upper limit, as the loop breaks once enough
    // arrivals are in.
    const float budget = row.settles ? 8.0f : 30.0f;
    for (float t = 0; t < budget; t += w.dt()) {
      Frames(1);
      // _initCheck stays set while the soldier is at a stop, so an arrival is counted on its
      // change from false to true. Without wasAt each frame of waiting would add another entry.
      if (patrol->_initCheck && !wasAt) {
        const int at = patrol->indexWaypoint;
        arrivals.push_back(at);
        // Measured in the frame of the arrival, before the soldier can set off for the next stop.
        EXPECT_LT(FlatDistance(s.obj, marks.at(static_cast<std::size_t>(at))->position()), 1.0f)
            << "arrival " << arrivals.size() << " counted away from its stop";
      }
      wasAt = patrol->_initCheck;
      if (!row.settles && arrivals.size() == row.arrivals.size()) break;
    }
    EXPECT_EQ(arrivals, row.arrivals);
    EXPECT_EQ(s.ai->aiStates, AIstates::patrol);
    if (row.settles) {
      const int last = row.arrivals.back();
      EXPECT_LT(FlatDistance(s.obj, marks.at(static_cast<std::size_t>(last))->position()), 1.0f) << "it stays";
      EXPECT_EQ(patrol->indexWaypoint, last);
      EXPECT_FLOAT_EQ(patrol->_waitTime, 0) << "a stop that ends the walk is not waited at";
    }
    s.obj->SetActive(false);
  }
}

TEST_F(PatrolTest, TurnRateAtAStopIsTheWaypointsOrTwoWhenBelowATenth) {
  const struct {
    float speedToLook;
    float rate;
  } rows[] = {{0.05f, 2}, {0, 2}, {0.1f, 0.1f}, {4, 4}};
  // 0.05 and 0 fall below a tenth and are replaced by 2, while 0.1 is the smallest value used as
  // it stands.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.speedToLook);
    StepByHand();
    engine::Transform* stop = Marker("Stop", {0, 0, 0});
    engine::Transform* lookAt = Marker("Look", {5, 0, 0});  // a quarter turn to the right
    Soldier s = AddWalker({.name = "Looker", .setup = [&](EnemyAI& ai) {
                             WaypointsBase wp = Stop(stop, 100);
                             wp.lookTowards = true;
                             wp.targetToLookTo = lookAt;
                             wp.speedToLook = row.speedToLook;
                             ai.GetComponent<CommonBehavior>()->waypoints = {wp};
                           }});
    const float before = Yaw(s.obj);
    // Stops at the first frame with a measurable turn, so the difference taken below is that of a
    // single step.
    ASSERT_TRUE(StepUntil([&] { return std::fabs(Yaw(s.obj) - before) > 1e-4f; }, 1)) << "it never turned";
    // A step covers the fraction rate times dt of the angle still left, which is 90 at first. At
    // rate 2 and a frame of 0.02 s that would be 3.6 degrees. Later steps have less angle left and
    // would not fit this formula. The tolerance widens with the rate, to 0.1 at rate 4.
    EXPECT_NEAR(Yaw(s.obj) - before, 90 * row.rate * w.dt(), 0.02f + 0.02f * row.rate) << "the first step's turn";
    s.obj->SetActive(false);
  }
}

TEST_F(PatrolTest, ATurnAtAStopEndsFacingItsTargetAndHoldsTheLegs) {
  engine::Transform* stop = Marker("Stop", {0, 0, 0});
  // Behind and to the left of a soldier arriving along +z, so the turn is a large one, about 135
  // degrees.
  engine::Transform* lookAt = Marker("Look", {-4, 0, -4});
  Soldier s = AddWalker({.name = "Looker", .position = {0, 0, -4}, .setup = [&](EnemyAI& ai) {
                           WaypointsBase wp = Stop(stop, 100);
                           wp.lookTowards = true;
                           wp.targetToLookTo = lookAt;
                           ai.GetComponent<CommonBehavior>()->waypoints = {wp};
                         }});
  auto* patrol = s.obj->GetComponent<CommonBehavior>();
  // Arrival has to be awaited first: _lookAtTarget being false means that the turn is over only
  // once the stop has been reached.
  ASSERT_TRUE(StepUntil([&] { return patrol->_initCheck; }, 5)) << "it never arrived";
  ASSERT_TRUE(StepUntil([&] { return !patrol->_lookAtTarget; }, 10)) << "the turn never ended";
  // Taken from where the soldier really stands, since it may halt a little off the stop, and
  // flattened because the turn is about the vertical.
  Vector3 toLook = lookAt->position() - s.obj->transform()->position();
  toLook.y = 0;
  EXPECT_LE(engine::AngleBetween(toLook, s.obj->transform()->forward()), 0.1f);
  EXPECT_FALSE(s.obj->GetComponent<game::UnitControl>()->moveToPosition);
}

TEST_F(PatrolTest, ActionsAtAStopRunOnceInTheirOrder) {
  // ChangeStance toggles the crouch, so two in a row leave the soldier standing, and the
  // AlertPhase after them shows that the list is run to its end.
  const struct {
    std::vector<std::string> routines;
    bool crouch;
    bool alert;
  } rows[] = {
      {{"ChangeStance"}, true, false},
      {{"ChangeStance", "ChangeStance", "AlertPhase"}, false, true},
      // Setting back to normal clears the crouch: its place in the list decides.
      {{"ChangeStance", "ChangeToNormal"}, false, false},
      {{"ChangeToNormal", "ChangeStance"}, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.routines.front() + " ... " + row.routines.back());
    StepByHand();
    engine::Transform* stop = Marker("Stop", {0, 0, 0});
    Soldier s = AddWalker({.name = "Actor", .position = {0, 0, -3}, .setup = [&](EnemyAI& ai) {
                             WaypointsBase wp = Stop(stop, 100);
                             wp.overrideAnimation = true;
                             wp.animationRoutines = row.routines;
                             ai.GetComponent<CommonBehavior>()->waypoints = {wp};
                           }});
    auto* patrol = s.obj->GetComponent<CommonBehavior>();
    ASSERT_TRUE(StepUntil([&] { return patrol->_initCheck; }, 5)) << "it never arrived";
    // Cleared on arrival, which is what keeps the list from being handed out again during the long
    // wait.
    EXPECT_FALSE(patrol->_overrideAnimation) << "the actions are handed out at once";
    Frames(1);  // the actions are delayed calls: they run in the next frame, in order
    EXPECT_EQ(s.stats->crouch, row.crouch);
    EXPECT_EQ(s.stats->alert, row.alert);
    // With a lone ChangeStance a second run would flip the crouch back, so a repeat would show.
    if (row.routines.size() == 1) {
      Seconds(2);
      EXPECT_EQ(s.stats->crouch, row.crouch) << "staying at the stop does not repeat them";
    }
    s.obj->SetActive(false);
  }
}

TEST_F(PatrolTest, AlertRoutineFacesThePointThenRunsItsFirstOperationAfterThreeSeconds) {
  // Only the first entry counts: the first row must end in chase although AI_State_Cover follows
  // it. An empty list leaves the state alone without an error, and an unknown name leaves it alone
  // but logs one.
  const struct {
    const char* name;
    std::vector<std::string> alertLogic;
    AIstates after;
    bool error;
  } rows[] = {
      {"a state operation", {"AI_State_Chase", "AI_State_Cover"}, AIstates::chase, false},
      {"an empty list", {}, AIstates::onAlertBehaviours, false},
      {"a name the soldier lacks", {"RunAway"}, AIstates::onAlertBehaviours, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    // The logs are shared by the rows, so an earlier error must not count for this one.
    w.ClearLogs();
    Soldier s = AddSoldier({.name = "Alerted", .position = {10, 0, 0}, .state = AIstates::onAlertBehaviours});
    auto* routine = s.obj->AddComponent<AlertBehaviorMain>();
    routine->alertLogic = row.alertLogic;
    auto* driver = Obj("Driver").With<RoutineDriver>().Build()->GetComponent<RoutineDriver>();
    Frames(1);
    routine->Init(s.ai);
    // 5 m along +x from the soldier, which is a yaw of 90 degrees.
    s.ai->pointOfInterest = s.obj->transform()->position() + Vector3(5, 0, 0);
    driver->step = [routine] { routine->AlertBehaviourMain(); };

    // 2.9 seconds here and 0.2 more below bracket the three-second delay from both sides.
    Seconds(2.9f);
    EXPECT_TRUE(routine->lookAtPOI);
    EXPECT_NEAR(Yaw(s.obj), 90, 0.1f) << "it faces the point of interest";
    EXPECT_EQ(s.ai->aiStates, AIstates::onAlertBehaviours) << "nothing before the delay";
    Seconds(0.2f);
    EXPECT_EQ(s.ai->aiStates, row.after);
    EXPECT_EQ(w.HasError("RunAway"), row.error);
    // The driver is a separate object and stays active after the soldier is switched off, so it
    // would go on calling this row's routine.
    driver->step = nullptr;
    s.obj->SetActive(false);
  }
}

TEST_F(PatrolTest, AlertStopsTurnAndActWithoutWaitingOrMovingOn) {
  engine::Transform* first = Marker("First", {0, 0, 0});
  engine::Transform* second = Marker("Second", {6, 0, 0});
  engine::Transform* lookAt = Marker("Look", {0, 0, 5});
  Soldier s = AddWalker({.name = "Alerted", .position = {-5, 0, 0}, .state = AIstates::onAlertBehaviours});
  auto* routine = s.obj->AddComponent<AlertBehaviorMain>();
  // A wait of 0.1 would be over many times in the 8 seconds below, so staying at index 0 shows
  // that the wait is not what holds the soldier.
  WaypointsBase wp = Stop(first, 0.1f);
  wp.lookTowards = true;
  wp.targetToLookTo = lookAt;
  wp.overrideAnimation = true;
  wp.animationRoutines = {"ChangeStance"};
  // The second stop exists to give the routine somewhere to move on to.
  routine->onAlertExtraBehaviours = {wp, Stop(second, 0.1f)};
  auto* driver = Obj("Driver").With<RoutineDriver>().Build()->GetComponent<RoutineDriver>();
  Frames(1);
  routine->Init(s.ai);
  driver->step = [routine] { routine->OnAlertExtraBehaviours(); };

  Seconds(8);
  auto* patrol = s.obj->GetComponent<CommonBehavior>();
  EXPECT_LT(FlatDistance(s.obj, first->position()), 1.0f) << "it went to the first stop and stayed";
  EXPECT_EQ(routine->indexBehaviour, 0);
  EXPECT_FLOAT_EQ(patrol->_waitTime, 0) << "no waiting at an alert stop";
  EXPECT_TRUE(s.stats->crouch) << "its action ran once";
  Vector3 toLook = lookAt->position() - s.obj->transform()->position();
  toLook.y = 0;
  EXPECT_LE(engine::AngleBetween(toLook, s.obj->transform()->forward()), 0.1f) << "it turned to look";
}

TEST_F(PatrolTest, AlertLevelFallsOneStepPerTwoIncrementsAndEndsInPatrol) {
  Soldier s = AddSoldier({.name = "Calming", .position = {10, 0, 0}, .state = AIstates::alert, .setup = [](EnemyAI& ai) {
                            ai.alertTimerIncrement = 1;
                          }});
  StepByHand();  // only the decay runs
  auto* driver = Obj("Driver").With<RoutineDriver>().Build()->GetComponent<RoutineDriver>();
  Frames(1);
  auto* patrol = s.obj->GetComponent<CommonBehavior>();
  // With an increment of 1 and a multiplier of 1 a step takes 2 seconds, so level 2 falls to 1
  // after 2 seconds and to 0 after 4.
  s.stats->alertLevel = 2;
  s.ai->alertMultiplier = 1;
  // Given a target so that its removal on the return to patrol can be seen.
  s.ai->target = playerStats;
  driver->step = [patrol] { patrol->DecreaseAlertLevels(); };

  // The checks fall at 1.95, 2.05 and 4.05 seconds, just before the first step and just after each
  // of the two.
  Seconds(1.95f);
  EXPECT_EQ(s.stats->alertLevel, 2);
  Seconds(0.1f);
  EXPECT_EQ(s.stats->alertLevel, 1);
  // The state changes only when the level reaches 0, not at each step down.
  EXPECT_EQ(s.ai->aiStates, AIstates::alert);
  Seconds(2);
  EXPECT_EQ(s.stats->alertLevel, 0);
  EXPECT_EQ(s.ai->aiStates, AIstates::patrol);
  EXPECT_FALSE(s.ai->target) << "back to normal drops the target";

  // A soldier that does not count the clock never calms down.
  s.ai->aiStates = AIstates::alert;
  s.stats->alertLevel = 1;
  s.ai->alertMultiplier = 0;
  // Longer than two full steps at the earlier rate, so a clock that still ran would have lowered
  // the level.
  Seconds(5);
  EXPECT_EQ(s.stats->alertLevel, 1);
  EXPECT_EQ(s.ai->aiStates, AIstates::alert);
}

}  // namespace
}  // namespace soldier_rig
