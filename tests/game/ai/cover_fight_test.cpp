// Fighting from cover on a real walkable mesh: the run to the spot, the bursts with their
// step-outs, and leaving the cover when the target shows up behind it or is gone.
#include <cmath>

#include "cover_rig.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/SeededRandom.h"

namespace soldier_rig {
namespace {

using game::CoverBase;
using game::CoverPosition;

// Plays whole cover fights frame by frame. Seeker places a soldier and the player on a lane of
// their own, AddMarker supplies the spots, and StepUntil runs the world until the soldier goes
// from cover to attack, which means it has reached its spot. From there the tests time the bursts,
// move the player or raise a wall, and check that the soldier's state, its currentCoverPosition
// and the spot's occupied flag change together. The marker has to be placed before the first frame
// is stepped, as the soldier looks for cover from then on.
class CoverFightTest : public Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    Obj("Floor").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {100, 1, 40}; }).Build();
    Obj("Surface").With<engine::NavMeshSurface>().Build();
  }

  // A soldier at x = -30, 0 or 30 (one per call) seeking cover from the player ahead (+z).
  Soldier Seeker(Vector3& origin, Vector3 playerAt = {0, 0, 10}, AIstates state = AIstates::cover) {
    // The lane number grows with each call. The floor reaches only from x = -50 to 50, so a fourth
    // soldier, at x = 60, would have no ground under it.
    origin = {-30.0f + 30.0f * static_cast<float>(lanes++), 0, -5};
    AddPlayer(origin + playerAt);
    Soldier s = AddSoldier({.name = "Soldier", .position = origin, .state = state, .setup = GiveWeapons});
    s.ai->target = playerStats;
    s.attack->MagazineCapacity = 1000;
    return s;
  }

  // The condition is checked before each frame and once more after the last, so one already met
  // costs no frame and one met on the final frame still counts. One second at 0.25 s a frame is 4
  // frames and up to 5 checks; conditions that also record something rely on being called this
  // often.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / w.dt()); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static Vector3 Spot(const CoverBase& spot) { return spot.positionObject->position(); }
  // Along the ground: the walkable mesh holds a soldier a cell's height above the floor.
  static float FlatDistance(const Soldier& s, const CoverBase& spot) {
    Vector3 d = s.obj->transform()->position() - Spot(spot);
    d.y = 0;
    return engine::Magnitude(d);
  }

  int lanes = 0;
};

TEST_F(CoverFightTest, TheSoldierRunsToItsSpotAndIsPlacedOnItWhenItStopsClose) {
  Vector3 origin;
  Soldier s = Seeker(origin, {0, 0, 12});
  CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, 8}});
  Frames(1);
  // With the marker 8 m ahead, this spot lies 7 m ahead and 0.6 m aside, about 7.03 m away; that
  // is why the farthest distance below must exceed 6.5 m.
  CoverBase& spot = marker->FrontPositions[1];
  ASSERT_EQ(s.attack->currentCoverPosition, &spot);
  auto* agent = s.obj->GetComponent<engine::NavMeshAgent>();
  ASSERT_TRUE(agent->isOnNavMesh());

  float farthest = 0;
  ASSERT_TRUE(StepUntil([&] {
    farthest = std::max(farthest, FlatDistance(s, spot));
    return s.ai->aiStates == AIstates::attack;
  }, 15));
  EXPECT_GT(farthest, 6.5f) << "it ran the whole way";
  // A millimetre is tighter than a run that merely ends near the spot would give, so this checks
  // the final placing on it.
  EXPECT_LT(FlatDistance(s, spot), 1e-3f);
  EXPECT_TRUE(s.stats->hasCover);
  EXPECT_TRUE(s.body->GetBool("Cover"));
  EXPECT_TRUE(agent->enabled());
  EXPECT_FALSE(s.obj->GetComponent<game::UnitControl>()->moveToPosition);
}

TEST_F(CoverFightTest, FromCoverTheFirstBurstComesAtOnceAndTheNextTwoAndAHalfSecondsApart) {
  // A fixed seed makes the random choices, and with them the burst times, the same in every run.
  testing_support::SeededRandom seeded(11);
  Vector3 origin;
  Soldier s = Seeker(origin);
  AddMarker(w, {.position = origin + Vector3{0, 0, 1.5f}});
  ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates == AIstates::attack; }, 1));
  const float arrived = engine::Time::time;

  std::vector<float> starts, ends, firstShots;
  bool shooting = false;
  int shots = 0;
  for (int i = 0; i < static_cast<int>(12 / w.dt()); ++i) {
    Frames(1);
    const float now = engine::Time::time;
    ASSERT_EQ(s.ai->aiStates, AIstates::attack);
    // shooting still holds the state of the frame before, so this is true only on the first frame
    // of a burst.
    if (s.attack->startShooting && !shooting) {
      starts.push_back(now);
      shots = 0;
    }
    // Must come before shots is updated on the next line: shots is zero only until the first shot
    // has been seen, so each burst adds one time at most. It relies on timesShot counting from
    // zero in each burst.
    if (s.attack->startShooting && s.attack->timesShot > shots && shots == 0) firstShots.push_back(now);
    if (s.attack->startShooting) shots = s.attack->timesShot;
    // A step in a burst stands out of cover; a step between bursts crouches behind it.
    if (shooting) {
      EXPECT_FLOAT_EQ(s.body->GetFloat("InCover"), 2) << "stepped out";
    } else {
      EXPECT_FLOAT_EQ(s.body->GetFloat("InCover"), 0) << "crouched behind the cover";
      EXPECT_TRUE(s.stats->crouch);
    }
    if (!s.attack->startShooting && shooting) ends.push_back(now);
    shooting = s.attack->startShooting;
  }
  ASSERT_GE(starts.size(), 3u);
  EXPECT_LE(starts[0] - arrived, 1.5f * w.dt()) << "on the first aiming step";
  for (size_t i = 0; i < firstShots.size(); ++i) {
    EXPECT_GT(firstShots[i] - starts[i], 1.0f) << "burst " << i << " waits for the step-out";
    EXPECT_LT(firstShots[i] - starts[i], 1.4f) << "burst " << i;
  }
  // The last burst may still be going on when the 12 seconds are over, so ends can be one shorter
  // than starts.
  for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
    EXPECT_NEAR(starts[i + 1] - ends[i], 2.5f, 0.05f) << "aiming before burst " << i + 1;
  }
  EXPECT_EQ(s.attack->attackRatePenalty, 1);
}

TEST_F(CoverFightTest, ATargetBehindTheMarkerEndsAFoundCoverButNotAGivenOne) {
  struct Row {
    const char* label;
    bool given;
  };
  for (const Row& row : {Row{"found by its own search", false}, Row{"given by a spawner", true}}) {
    SCOPED_TRACE(row.label);
    Vector3 origin;
    Soldier s = Seeker(origin, {0, 0, 10}, row.given ? AIstates::specifiedcover : AIstates::cover);
    CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, 1.5f}});
    CoverBase& held = marker->FrontPositions[1];
    // The given cover is assigned by hand before the first frame, so the soldier starts with a
    // spot it did not search for.
    if (row.given) {
      s.attack->currentCoverPosition = &held;
      s.attack->findCoverPositions = true;
    }
    ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates == AIstates::attack; }, 1));
    ASSERT_EQ(s.attack->currentCoverPosition, &held);
    ASSERT_TRUE(held.occupied);
    Frames(1);
    EXPECT_TRUE(s.attack->validCover);

    player->transform()->SetPosition(origin + Vector3{0, 0, -6});  // round to the marker's back
    Sync();
    // The given row has to use up the full 8 seconds, since only then does an unchanged spot mean
    // that the cover is kept.
    const bool moved = StepUntil([&] { return s.attack->currentCoverPosition != &held; }, 8);
    if (!row.given) {
      ASSERT_TRUE(moved);
      EXPECT_FALSE(held.occupied);
      // The player is now on the other side, so the spots that have the marker between them and
      // the player are the back ones.
      EXPECT_EQ(s.attack->currentCoverPosition, &marker->BackPositions[1]);
      EXPECT_TRUE(marker->BackPositions[1].occupied);
      EXPECT_EQ(s.attack->_curTries, 1) << "a fresh round of searches";
      EXPECT_EQ(s.ai->aiStates, AIstates::cover);
      ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates == AIstates::attack; }, 10));
      EXPECT_LT(FlatDistance(s, marker->BackPositions[1]), 1e-3f);
      Frames(1);
      EXPECT_TRUE(s.attack->validCover);
    } else {
      EXPECT_FALSE(moved);
      EXPECT_TRUE(held.occupied);
      EXPECT_EQ(s.ai->aiStates, AIstates::attack);
      EXPECT_TRUE(s.stats->hasCover);
      EXPECT_FALSE(s.attack->Do_ReEvaluateCover);
    }
    StepByHand();
  }
}

TEST_F(CoverFightTest, NobodyInSightAfterSteppingOutGivesTheCoverUp) {
  Vector3 origin;
  Soldier s = Seeker(origin);
  CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, 1.5f}});
  ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates == AIstates::attack; }, 1));
  // The wall goes up beyond the marker, between the soldier at about z = 0.5 and the player at z =
  // 10 from the origin, so the cover itself stays as it was and only the view is lost.
  AddWall(origin + Vector3{0, 1, 6}, {4, 4, 0.2f});
  ASSERT_TRUE(StepUntil([&] { return s.ai->aiStates != AIstates::attack; }, 2));
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
  EXPECT_FALSE(s.stats->hasCover);
  EXPECT_FALSE(s.body->GetBool("Cover"));
  EXPECT_FALSE(s.attack->startShooting);
  EXPECT_EQ(s.attack->attackR, 2);
  EXPECT_FALSE(marker->FrontPositions[1].occupied) << "the spot is free for the next soldier";
}

TEST_F(CoverFightTest, TheCoverTurnFacesThePointAtOnceWhereTheOtherTurnsGradually) {
  Vector3 origin;
  Soldier a = Seeker(origin, {0, 0, 10}, AIstates::onAlertBehaviours);
  Soldier b = AddSoldier({.name = "Other", .position = origin + Vector3{5, 0, 0}, .state = AIstates::onAlertBehaviours});
  Frames(1);
  a.ai->LookAtTargetFromCoverIK(origin + Vector3{-10, 0, 0});
  // This soldier stands 5 m to the right of the other, so its point is shifted as well and lies 10
  // m to its left too; both face the same 90 degree turn.
  b.ai->LookAtTargetIK(origin + Vector3{5 - 10, 0, 0});
  EXPECT_NEAR(a.obj->transform()->eulerAngles().y, 270, 0.01f);
  // One call has moved it less than 10 of the 90 degrees, and the flag checked next stays set for
  // the rest of the turn.
  EXPECT_LT(engine::Angle(b.obj->transform()->rotation(), engine::kIdentity), 10);
  EXPECT_TRUE(b.ai->rotateToFaceTarget);
}

}  // namespace
}  // namespace soldier_rig
