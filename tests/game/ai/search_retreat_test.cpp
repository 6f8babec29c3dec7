// The soldier's search and retreat steps (driven one step a frame, as a state would) and the
// level's retreat registry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyUI.h"
#include "game/ai/HidingSpot.h"
#include "game/ai/LevelManager.h"
#include "game/ai/POI_Unconsious.h"
#include "game/ai/RetreatBehavior.h"
#include "game/ai/SearchBehavior.h"
#include "game/ai/UnitControl.h"
#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TestWorld.h"

namespace search_retreat_test {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::EnemyAI;
using game::RetreatActionsBase;
using AIstates = game::EnemyAI::AIstates;
using testing_support::Obj;

// The empty Start keeps EnemyAI's own start from running, so a test sets the states and calls the
// behaviours itself.
class IdleAI : public EnemyAI {
 public:
  void Start() override {}
};

// Records each requested range in place of alerting anyone, so a test can check both the range and
// the number of calls.
class SpyAllies : public game::AlliesBehavior {
 public:
  std::vector<float> ranges;
  void AlertEveryoneInsideRange(float range) override { ranges.push_back(range); }
};

// Calls a step once a frame.
class Stepper : public engine::Behaviour {
 public:
  std::function<void()> step;
  // An empty function is allowed and means no step; tests assign nullptr to stop stepping while
  // frames go on.
  void Update() override {
    if (step) step();
  }
};

// Holds plain pointers to one object's parts, so a copy refers to the same soldier. The null
// defaults let a fixture declare one before its world is filled.
struct Soldier {
  GameObject* go = nullptr;
  IdleAI* ai = nullptr;
  CharacterStats* stats = nullptr;
  game::UnitControl* legs = nullptr;
  SpyAllies* allies = nullptr;

  // Tests use this in place of walking: they read the order with Ordered(), then put the soldier
  // near the goal to play the arrival.
  void Teleport(Vector3 at) const { go->transform()->SetPosition(at); }
  Vector3 Ordered() const { return legs->destPosition; }
};

// Links stats and AI in both directions and hands the AI its behaviours, since IdleAI does no
// setup in Start. SearchBehavior and RetreatBehavior are left to the fixtures.
Soldier MakeSoldier(const std::string& name, Vector3 at) {
  Soldier s;
  s.go = Obj(name).At(at).Build();
  s.stats = s.go->AddComponent<CharacterStats>();
  s.ai = s.go->AddComponent<IdleAI>();
  s.legs = s.go->AddComponent<game::UnitControl>();
  s.allies = s.go->AddComponent<SpyAllies>();
  s.stats->plControl = s.legs;
  s.stats->enAI = s.ai;
  s.ai->charStats = s.stats;
  s.ai->attackBehavior = s.go->AddComponent<game::AttackBehavior>();
  s.ai->alliesBehavior = s.allies;
  return s;
}

// ---- search ----

class SearchTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are built from top to bottom, and the soldier and the
  // stepper are created in the world declared first.
  testing_support::TestWorld w;
  Soldier s = MakeSoldier("Soldier", {0, 0, 0});
  game::SearchBehavior* search = s.go->AddComponent<game::SearchBehavior>();
  Stepper* stepper = Obj("Stepper").With<Stepper>().Build()->GetComponent<Stepper>();

  void SetUp() override { search->Init(); }

  void Ground() {
    // The box is 1 high and centred at -0.5, so its top is at height 0, and it reaches 30 to each
    // side. The height check on the search points relies on this.
    Obj("Ground").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {60, 1, 60}; }).Build();
    Obj("Walkable").With<engine::NavMeshSurface>([](engine::NavMeshSurface& n) { n.layerMask = 1 << 0; }).Build();
  }
  void HidingSpot(const std::string& name, Vector3 at) {
    Obj(name).At(at).With<engine::BoxCollider>().With<game::HidingSpot>().Build();
  }
  // Runs one step without letting time pass. Tests that cover waiting hand it to the stepper and
  // advance the world.
  void Step() { search->SearchBehaviour(); }
};

TEST_F(SearchTest, TheFirstStepOnlyDecidesBetweenPointsAndHidingSpots) {
  bool sawPoints = false, sawSpots = false;
  for (int seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    int draw = 0;
    {
      // Looks ahead at the draw, then the same seed is set again so that the behaviour draws the
      // same number. The upper bound is excluded, so the draw is 0 to 10: 4 leads to points, 5 to
      // hiding spots.
      testing_support::SeededRandom seeded(seed);
      draw = engine::Random::Range(0, 11);
    }
    testing_support::SeededRandom seeded(seed);
    // Clears the decision of the previous seed; with decideBehavior still true the step would act
    // instead of deciding.
    search->decideBehavior = search->searchAtPositions = search->searchHidingSpots = false;
    Step();
    EXPECT_TRUE(search->decideBehavior);
    EXPECT_EQ(search->searchAtPositions, draw < 5);
    EXPECT_EQ(search->searchHidingSpots, draw >= 5);
    EXPECT_FALSE(s.legs->moveToPosition) << "no move on the deciding step";
    sawPoints = sawPoints || draw < 5;
    sawSpots = sawSpots || draw >= 5;
  }
  // Guards the test itself: without both outcomes among the 24 seeds, one branch would go
  // unchecked.
  EXPECT_TRUE(sawPoints && sawSpots);
}

TEST_F(SearchTest, GoesToAHidingSpotInRangeWaitsThereAndDropsTheDecision) {
  HidingSpot("Near", {0, 0, 6});
  HidingSpot("Farther", {12, 0, 0});
  // The soldier stands at the origin, so the spots are 6, 12 and 30 away and only the first two
  // are gathered.
  HidingSpot("Out of range", {0, 0, 30});
  w.StepFrames(1);
  testing_support::SeededRandom seeded(3);
  search->decideBehavior = search->searchHidingSpots = true;
  Step();
  ASSERT_EQ(search->possibleHidingPlaces.size(), 2u);
  for (const auto& t : search->possibleHidingPlaces) EXPECT_NE(t->gameObject()->GetName(), "Out of range");
  ASSERT_TRUE(search->targetHidingSpot);
  // Either gathered spot may be picked, so the expected place is read from the behaviour instead
  // of being fixed.
  const Vector3 spot = search->targetHidingSpot->position();
  EXPECT_TRUE(s.legs->moveToPosition);
  EXPECT_EQ(s.Ordered(), spot);

  s.Teleport(spot + Vector3(1.5f, 0, 0));  // within 2 m
  // Stepped until the decision is dropped (the step after would decide anew).
  stepper->step = [&] {
    if (search->decideBehavior) Step();
  };
  // The two spans enclose the wait of about three seconds: at 2.9 the spot is still held, at 3.1
  // it has been given up.
  w.StepSeconds(2.9f);
  EXPECT_TRUE(search->targetHidingSpot);
  EXPECT_TRUE(search->decideBehavior);
  w.StepSeconds(0.2f);
  EXPECT_FALSE(search->targetHidingSpot);
  EXPECT_FALSE(search->decideBehavior);
  EXPECT_FALSE(search->searchHidingSpots);
  EXPECT_TRUE(search->possibleHidingPlaces.empty()) << "gathered afresh by the next search";
}

TEST_F(SearchTest, WithoutHidingSpotsItSearchesPointsInstead) {
  HidingSpot("Out of range", {0, 0, 30});
  w.StepFrames(1);
  search->decideBehavior = search->searchHidingSpots = true;
  // The only spot is 30 away, so nothing is gathered. The step changes over to points but keeps
  // the decision, so the next step goes on without a new draw.
  Step();
  EXPECT_FALSE(search->searchHidingSpots);
  EXPECT_TRUE(search->searchAtPositions);
  EXPECT_TRUE(search->decideBehavior);
}

TEST_F(SearchTest, BuildsItsPointsOnTheWalkableMeshAroundTheUnit) {
  Ground();
  // A place off the origin shows that the offsets are added to the unit's position: an offset of
  // -10 in x must give -7.
  s.Teleport({3, 0, -2});
  w.StepFrames(1);
  for (int seed : {5, 11, 42}) {
    SCOPED_TRACE(seed);
    // What the round draws: the count, then an offset pair per point.
    std::vector<Vector3> expected;
    {
      testing_support::SeededRandom seeded(seed);
      // The upper bound is excluded, so the count is 4 to 9, which matches the limits checked
      // below.
      const int count = engine::Random::Range(4, 10);
      for (int i = 0; i < count; ++i) {
        // The x offset must be drawn before the z offset, as the behaviour does; swapping them
        // would move the points. Separate statements fix that order, which constructor arguments
        // would not.
        const float dx = static_cast<float>(engine::Random::Range(-10, 10));
        const float dz = static_cast<float>(engine::Random::Range(-10, 10));
        expected.push_back(Vector3(3, 0, -2) + Vector3(dx, 0, dz));
      }
    }
    testing_support::SeededRandom seeded(seed);
    // Asks for a new round; otherwise the points of the previous seed would be kept.
    search->createSearchPositions = false;
    search->decideBehavior = search->searchAtPositions = true;
    Step();
    ASSERT_EQ(search->positionsAroundUnit.size(), expected.size());
    EXPECT_GE(expected.size(), 4u);
    EXPECT_LE(expected.size(), 9u);
    for (size_t i = 0; i < expected.size(); ++i) {
      const Vector3 p = search->positionsAroundUnit[i];
      // Points are compared with a tolerance, because a position taken from the walkable mesh need
      // not match the drawn one exactly.
      EXPECT_NEAR(p.x, expected[i].x, 0.3f) << i;
      EXPECT_NEAR(p.z, expected[i].z, 0.3f) << i;
      EXPECT_NEAR(p.y, 0, 0.3f) << i;
    }
    EXPECT_TRUE(search->createSearchPositions);
    EXPECT_EQ(search->indexSearchPositions, 0);
    // The step that builds the points also gives the order to go to the first one.
    EXPECT_EQ(s.Ordered(), search->positionsAroundUnit[0]);
  }
}

TEST_F(SearchTest, VisitsItsPointsInTurnOrDecidesAnewOnArrival) {
  struct Row {
    const char* name;
    float threshold;  // every draw of 0..10 is below 11 and none below 0
    bool keeps;
  };
  for (const Row& row : {Row{"keeps searching", 11, true}, Row{"decides anew", 0, false}}) {
    SCOPED_TRACE(row.name);
    search->positionsAroundUnit = {{0, 0, 5}, {5, 0, 0}, {-5, 0, 0}};
    search->createSearchPositions = true;
    // Starts at the last of the three points, so that moving on has to wrap round.
    search->indexSearchPositions = 2;
    search->decideBehavior = search->searchAtPositions = true;
    search->decideBehaviorThreshold = row.threshold;
    s.Teleport({0, 0, 0});
    stepper->step = [&] { Step(); };
    w.StepFrames(2);
    EXPECT_EQ(s.Ordered(), Vector3(-5, 0, 0));
    // One metre from the point at -5 counts as arrival, and this is where the threshold decides
    // whether the search goes on.
    s.Teleport({-4, 0, 0});
    w.StepFrames(1);
    EXPECT_EQ(search->decideBehavior, row.keeps);
    if (!row.keeps) {
      stepper->step = nullptr;
      continue;
    }
    // Past the wait of about three seconds the index goes from 2 to 0, and the order changes to
    // the first point.
    w.StepSeconds(3.1f);
    EXPECT_EQ(search->indexSearchPositions, 0) << "from the last back to the first";
    EXPECT_EQ(s.Ordered(), Vector3(0, 0, 5));
    stepper->step = nullptr;
  }
}

TEST_F(SearchTest, WithNoWalkableGroundAroundItDecidesAgain) {
  w.StepFrames(1);
  // Ground() is not called, so no point can be found. The step must then drop the decision and
  // give no order, rather than read a first point from an empty list. The creation flag stays
  // false, so a later round tries again.
  search->decideBehavior = search->searchAtPositions = true;
  Step();
  EXPECT_TRUE(search->positionsAroundUnit.empty());
  EXPECT_FALSE(search->decideBehavior);
  EXPECT_FALSE(search->createSearchPositions);
  EXPECT_FALSE(s.legs->moveToPosition);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(SearchTest, ApproachesALocationOrABodyThenGoesBackToNormal) {
  for (bool body : {false, true}) {
    SCOPED_TRACE(body ? "a body" : "a location");
    Vector3 target{0, 0, 8};
    // Set in both rounds. In the second the body has to win over it, since the expected order is
    // then the marker's place and not (0, 0, 8).
    search->targetLocation = target;
    if (body) {
      // The marker is a child away from the body's own position, so the order shows which of the
      // two the soldier walks to.
      GameObject* fallen = Obj("Fallen").With<CharacterStats>().Children({Obj("Marker").At({4, 0, 4}).With<game::POI_Unconsious>()}).Build();
      w.StepFrames(1);
      search->curBody = fallen->GetComponent<CharacterStats>();
      target = {4, 0, 4};
    }
    s.Teleport({0, 0, 0});
    s.ai->aiStates = AIstates::alert;
    s.stats->alert = true;
    // Starts with a move under way, so that the first phase is seen to stop it.
    s.legs->moveToPosition = true;
    stepper->step = [&] { search->SearchTargetLocationOrBody(); };

    // Phase 0 lasts about three seconds: it still holds at 2.9 and has passed to phase 1 at 3.1.
    w.StepSeconds(2.9f);
    EXPECT_EQ(search->searchPhase, 0) << "looking first";
    EXPECT_FALSE(s.legs->moveToPosition);
    w.StepSeconds(0.2f);
    EXPECT_EQ(search->searchPhase, 1);
    // One more frame gives phase 1 a step of its own in which to order the walk.
    w.StepFrames(1);
    EXPECT_TRUE(s.legs->moveToPosition);
    EXPECT_EQ(s.Ordered(), target);
    // One metre short of the target is near enough to arrive. That ends the walk, forgets the body
    // and starts phase 2.
    s.Teleport(target + Vector3(0, 0, -1));
    w.StepFrames(1);
    EXPECT_EQ(search->searchPhase, 2);
    EXPECT_FALSE(search->curBody);
    EXPECT_FALSE(s.legs->moveToPosition);
    // The second look takes about six seconds: the soldier is still alert at 5.8 and back on
    // patrol at 6.1, with the phase at 0 for the next search.
    w.StepSeconds(5.8f);
    EXPECT_EQ(s.ai->aiStates, AIstates::alert);
    w.StepSeconds(0.3f);
    EXPECT_EQ(s.ai->aiStates, AIstates::patrol);
    EXPECT_FALSE(s.stats->alert);
    EXPECT_EQ(search->searchPhase, 0);
    stepper->step = nullptr;
  }
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// ---- retreat ----

class RetreatTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  game::LevelManager* level = nullptr;
  Soldier s;
  game::RetreatBehavior* retreat = nullptr;
  GameObject* label = nullptr;

  // The level comes first, because the retreat behaviour is given its pointer by hand. The target
  // is needed later, when reinforcements take it over.
  void SetUp() override {
    level = Obj("Level").With<game::LevelManager>().Build()->GetComponent<game::LevelManager>();
    s = MakeSoldier("Soldier", {0, 0, 0});
    retreat = s.go->AddComponent<game::RetreatBehavior>();
    retreat->Init();
    retreat->lvlManager = level;
    auto* ui = s.go->AddComponent<game::EnemyUI>();
    ui->SetEnabled(false);  // the label without its canvas
    label = Obj("Label").Build();
    ui->enUI = label;
    s.ai->target = Obj("Target").With<CharacterStats>().Build()->GetComponent<CharacterStats>();
  }

  // Returns the new record for immediate use. Adding another point can move the records, so tests
  // with several points fetch them again by index.
  RetreatActionsBase& Point(const std::string& name, Vector3 at) {
    level->retreatPositions.push_back({});
    level->retreatPositions.back().retreatPosition = Obj(name).At(at).Build()->transform();
    return level->retreatPositions.back();
  }
};

TEST_F(RetreatTest, TheRegistryFindsARecordByItsTransform) {
  w.StepFrames(1);
  EXPECT_EQ(game::LevelManager::GetInstance(), level);
  Point("A", {0, 0, 1});
  Point("B", {0, 0, 2});
  // The copy carries the same transform as record 1, so a search that kept the last match would
  // return record 2.
  level->retreatPositions.push_back(level->retreatPositions[1]);  // the same point twice: the first wins
  EXPECT_EQ(level->ReturnRetreatPosition(level->retreatPositions[1].retreatPosition.get()), &level->retreatPositions[1]);
  // A transform that belongs to no record gives null instead of some default record.
  EXPECT_EQ(level->ReturnRetreatPosition(s.go->transform()), nullptr);
}

TEST_F(RetreatTest, RunsToTheNearestFreePointAndAlertsAroundItOnArrival) {
  Point("Far", {0, 0, 12});
  Point("Near", {0, 0, 6});
  // At distance 2 this would be the first choice, but it is already visited, so the choice falls
  // on the point at 6 before the one at 12.
  Point("Nearest but reached", {0, 0, 2}).visited = true;
  w.StepFrames(1);
  retreat->RetreatAction();
  RetreatActionsBase& near = level->retreatPositions[1];
  ASSERT_EQ(retreat->currentRetreatPosition, &near);
  EXPECT_TRUE(near.inUse);
  EXPECT_FALSE(level->retreatPositions[0].inUse);
  EXPECT_TRUE(retreat->hasAction);
  EXPECT_FALSE(retreat->exitLevel);
  EXPECT_EQ(s.Ordered(), Vector3(0, 0, 6));
  EXPECT_TRUE(s.legs->moveToPosition);

  // The soldier has not moved and is still 6 away, so a repeated call must not count as an
  // arrival.
  retreat->RetreatAction();  // still on the way
  EXPECT_FALSE(near.visited);
  // This is 0.8 from the point at 6, close enough to arrive.
  s.Teleport({0, 0, 5.2f});
  retreat->RetreatAction();
  EXPECT_TRUE(near.visited);
  // The point has no reinforcements, so the soldier alerts those around it instead, once and with
  // range 20.
  EXPECT_EQ(s.allies->ranges, std::vector<float>{20});
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);
  EXPECT_FALSE(retreat->hasAction);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(RetreatTest, APointInUseOnlyMarksAnActionUnderWay) {
  // The nearest unvisited point is chosen even though it is in use. The soldier then only notes an
  // action: it gets no order and does not turn to the free point at 12.
  Point("Taken", {0, 0, 6}).inUse = true;
  Point("Free", {0, 0, 12});
  w.StepFrames(1);
  retreat->RetreatAction();
  EXPECT_EQ(retreat->currentRetreatPosition, &level->retreatPositions[0]);
  EXPECT_TRUE(retreat->hasAction);
  EXPECT_FALSE(s.legs->moveToPosition);
  EXPECT_FALSE(level->retreatPositions[1].inUse);
}

TEST_F(RetreatTest, ReinforcementsOnPatrolTakeTheTargetThenTheSoldierLeavesTheLevel) {
  Soldier patrol = MakeSoldier("Patrol", {30, 0, 0});
  Soldier busy = MakeSoldier("Busy", {30, 0, 5});
  busy.ai->aiStates = AIstates::chase;
  RetreatActionsBase& point = Point("Post", {0, 0, 8});
  // The null entry between the two soldiers must be skipped without ending the loop; the busy one
  // after it is passed over because it is chasing, not patrolling.
  point.reinforcements = {patrol.ai, nullptr, busy.ai};
  retreat->exitLevelPositions = {Obj("Gate").At({0, 0, 30}).Build()->transform(),
                                 Obj("Door").At({10, 0, 8}).Build()->transform()};
  w.StepFrames(1);
  retreat->RetreatAction();
  // Half a metre from the post, so the next call is the arrival that calls the reinforcements.
  s.Teleport({0, 0, 8.5f});
  retreat->RetreatAction();
  EXPECT_EQ(patrol.ai->aiStates, AIstates::hastarget);
  EXPECT_EQ(patrol.ai->target, s.ai->target);
  EXPECT_EQ(patrol.stats->alertLevel, 10);
  EXPECT_EQ(busy.ai->aiStates, AIstates::chase);
  EXPECT_FALSE(busy.ai->target);
  // Reinforcements take the place of the range alert; the two are not combined.
  EXPECT_TRUE(s.allies->ranges.empty());
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);

  // Every point reached: out through the nearest way.
  retreat->RetreatAction();
  EXPECT_TRUE(retreat->exitLevel);
  // From (0, 0, 8.5) the door is about 10 away and the gate 21.5, so the door wins although it is
  // second in the list.
  EXPECT_EQ(retreat->targetDestination, Vector3(10, 0, 8));
  EXPECT_EQ(s.Ordered(), Vector3(10, 0, 8));
  // The soldier is still at the post, so this call must leave it active.
  retreat->RetreatAction();
  EXPECT_TRUE(s.go->activeSelf());
  // Half a metre from the door counts as having left. The soldier and its label are then switched
  // off together, so no label stays behind for an absent soldier.
  s.Teleport({9.5f, 0, 8});
  retreat->RetreatAction();
  EXPECT_FALSE(s.go->activeSelf());
  EXPECT_FALSE(label->activeSelf());
  EXPECT_FALSE(s.go->GetComponent<game::EnemyUI>()->show);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

}  // namespace search_retreat_test
