// The NPC brain's walking orders: the patrol through a waypoint group, the player's follow and
// stay commands with their answers and the joke, the move order, footsteps and the model's yaw.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "game/ai/WaypointGroup.h"
#include "npc_rig.h"

namespace {

using engine::Vector3;
using game::AIR;
using npc_rig::Npc;
using npc_rig::NpcWorld;
using testing_support::Obj;

// Gives an NPC brain walking orders in a small world and steps time to see where it goes and what
// it plays. An order works by changing the brain's goal: the current waypoint, following the
// player, an ordered move, or the startPosition it returns to and holds. The tests then compare
// positions with pickNextDestDist, the distance at which the brain counts as arrived. The command
// tests share Companion, whose NPC switches between following and staying on each accepted
// CommandNPC call. Each test or table row builds a new world, so no order or sound count carries
// over.
TEST(NpcOrders, PatrolGoesForwardThenBackOrStopsAtTheLast) {
  struct Case {
    const char* what;
    int firstWaypoint;
    bool patrolOnce;
    std::string order;  // waypoints in the order the NPC heads for them
  };
  const Case cases[] = {
      {"there and back again", 1, false, "ABCBAB"},
      {"from the second waypoint", 2, false, "BCBAB"},
      {"once, then it stands at the last", 1, true, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld f;
    game::WaypointGroup* group = Obj("Route").With<game::WaypointGroup>().Build()->GetComponent<game::WaypointGroup>();
    for (const char* name : {"A", "B", "C"}) {
      // A, B and C stand in a row at x -6, 0 and 6.
      const float x = (name[0] - 'B') * 6.0f;
      group->wayPoints.emplace_back(Obj(name).At({x, 0, 10}).Build(group->transform())->transform());
    }
    // A few steps short of the first waypoint, so it walks there first.
    const Vector3 start = group->wayPoints[static_cast<size_t>(c.firstWaypoint - 1)]->position() + Vector3{0, 0, -4};
    Npc n = f.AddNpc("Sentry", start, 0, [&](AIR& ai) {
      ai.waypointGroup = group;
      // Counted from 1, so 2 means B. The start position above subtracts 1 to index the list.
      ai.firstWaypoint = c.firstWaypoint;
      ai.patrolOnce = c.patrolOnce;
    });
    std::string order;
    auto record = [&] {
      engine::Transform* cur = n.ai->curWayPoint.get();
      // Adds a letter only when the waypoint changes, so the many frames spent walking to one
      // point count once.
      if (cur && (order.empty() || order.back() != cur->GetName()[0])) order += cur->GetName()[0];
    };
    // Runs until one waypoint more than expected, or 2400 frames. The one-way patrol has no
    // further waypoint, so it uses up the full time and would reveal an extra one.
    for (int i = 0; i < 60 * 40 && order.size() < c.order.size() + 1; ++i) {
      f.w.StepFrames(1);
      record();
    }
    // Only the start is compared, because the loop normally goes one waypoint too far.
    EXPECT_EQ(order.substr(0, c.order.size()), c.order);
    EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
    if (c.patrolOnce) {
      EXPECT_EQ(order, c.order) << "no waypoint after the last";
      const Vector3 last = group->wayPoints.back()->position();
      // The end of a one-way patrol becomes the position to hold.
      EXPECT_EQ(n.ai->startPosition, last);
      f.w.StepSeconds(3);
      EXPECT_LT(NpcWorld::FlatDistance(n.position(), last), n.ai->pickNextDestDist);
    }
  }
}

// A friendly NPC the player's use button commands, standing 3 m from the player.
struct Companion {
  // Must be declared before n: members are initialised in this order, and n is made by calling f.
  NpcWorld f;
  Npc n;
  Companion()
      : n(f.AddNpc("Private", {3, 0, 0}, 0, [this](AIR& ai) {
          ai.followOnUse = true;
          ai.standWatch = true;
          ai.stayFx1 = f.Clip("stay1");
          ai.stayFx2 = f.Clip("stay2");
          ai.followFx1 = f.Clip("follow1");
          ai.followFx2 = f.Clip("follow2");
          ai.jokeFx = f.Clip("joke", 3);
        })) {
    f.w.StepSeconds(1);
  }
  // Either of the two clips may answer a command, so their counts are added.
  int Said(const char* a, const char* b) const { return n.ai->vocalFx->PlayCount(a) + n.ai->vocalFx->PlayCount(b); }
};

TEST(NpcOrders, FollowsOnCommandAndStaysWhereTheNextCommandFoundIt) {
  Companion c;
  AIR& ai = *c.n.ai;
  ai.CommandNPC();
  EXPECT_TRUE(ai.followPlayer);
  EXPECT_EQ(c.Said("follow1", "follow2"), 1);

  c.f.MovePlayer({0, 0, 15});
  c.f.w.StepSeconds(8);
  EXPECT_LT(NpcWorld::FlatDistance(c.n.position(), {0, 0, 15}), ai.pickNextDestDist + 0.5f);

  ai.CommandNPC();
  // Taken before another frame runs, so it can be compared exactly with the position the command
  // stored.
  const Vector3 heldAt = c.n.position();
  EXPECT_FALSE(ai.followPlayer);
  EXPECT_EQ(ai.startPosition, heldAt);
  EXPECT_EQ(c.Said("stay1", "stay2"), 1);
  // A second press within half a second is turned away.
  c.f.w.StepSeconds(0.2f);
  ai.CommandNPC();
  EXPECT_FALSE(ai.followPlayer);
  // Still 1: a refused press gives no spoken answer either.
  EXPECT_EQ(c.Said("follow1", "follow2"), 1);

  // A follower would set off after the player. Being near heldAt 6 s later shows that it stayed.
  c.f.MovePlayer({0, 0, -10});
  c.f.w.StepSeconds(6);
  EXPECT_LT(NpcWorld::FlatDistance(c.n.position(), heldAt), ai.pickNextDestDist);
  EXPECT_TRUE(c.f.w.Errors().empty()) << testing::PrintToString(c.f.w.Errors());
}

TEST(NpcOrders, TheJokeComesOnTheThirtyFourthQuickCommand) {
  struct Case {
    const char* what;
    std::vector<int> bursts;  // quick commands 0.1 s apart; a second's pause between bursts
    std::vector<int> jokesAfter;  // jokes told after each burst
  };
  // In the third row 40 commands in all bring no joke, because the pause splits them into two
  // counts of 20.
  const Case cases[] = {
      {"33 quick commands", {33}, {0}},
      {"34 quick commands", {34}, {1}},
      {"a pause starts the count again", {20, 20}, {0, 0}},
      {"and again after the joke", {34, 35}, {1, 2}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Companion c;
    for (size_t b = 0; b < t.bursts.size(); ++b) {
      // Presses 0.1 s apart fall in the half second in which a change of order is refused, yet
      // they count towards the joke.
      for (int i = 0; i < t.bursts[b]; ++i) {
        c.n.ai->CommandNPC();
        c.f.w.StepSeconds(0.1f);
      }
      // The count runs on through the bursts, so 2 after the second burst means one new joke.
      EXPECT_EQ(c.n.ai->vocalFx->PlayCount("joke"), t.jokesAfter[b]) << "after burst " << b;
      c.f.w.StepSeconds(1);
    }
  }
}

TEST(NpcOrders, AMoveOrderRunsToThePointAndHoldsItUntilTheNextCommand) {
  Companion c;
  AIR& ai = *c.n.ai;
  ai.CommandNPC();  // following
  ai.followPlayer = false;  // as the registry's move order leaves it
  const Vector3 point{-8, 0, 12};
  ai.GoToPosition(point, true);
  EXPECT_TRUE(ai.orderedMove);
  // Remembers whether the run was seen on any frame, since the animation may have changed by the
  // time it arrives.
  bool ran = false;
  ASSERT_TRUE(c.f.StepUntil(
      [&] {
        ran = ran || c.n.animState() == 2;
        return NpcWorld::FlatDistance(c.n.position(), point) < ai.pickNextDestDist;
      },
      10));
  EXPECT_TRUE(ran);
  // Moving the player tests that the ordered point, not the player, holds the NPC.
  c.f.MovePlayer({10, 0, -10});
  c.f.w.StepSeconds(3);
  EXPECT_LT(NpcWorld::FlatDistance(c.n.position(), point), ai.pickNextDestDist);
  ai.CommandNPC();
  EXPECT_FALSE(ai.orderedMove);
  EXPECT_TRUE(ai.followPlayer);
}

TEST(NpcOrders, AWalkingNpcStepsAndTurnsItsModelAStandingOneDoesNot) {
  NpcWorld f;
  Npc n = f.AddNpc("Walker", {0, 0, 10}, 0, [&](AIR& ai) {
    ai.objectWithAnims = Obj("Model").Build(ai.transform())->transform();
    ai.movingYaw = 40;
    ai.idleYaw = -10;
    ai.footSteps = {f.Clip("step")};
    ai.walkStepTime = 0.5f;
    ai.standWatch = true;
  });
  engine::Transform* model = n.ai->objectWithAnims.get();
  // Maps the angle to the range around zero, so a stored 350 reads as -10.
  auto yaw = [&] { return engine::Mathf::DeltaAngle(0, engine::EulerAngles(model->localRotation()).y); };
  f.w.StepSeconds(1);
  EXPECT_NEAR(yaw(), -10, 0.01f);
  EXPECT_EQ(n.ai->footstepsFx->PlayCount("step"), 0);

  // Sent 12 m away, it walks there.
  n.ai->startPosition = {0, 0, 22};
  f.w.StepSeconds(2.5f);
  EXPECT_NEAR(yaw(), 40, 0.01f);
  const int steps = n.ai->footstepsFx->PlayCount("step");
  // At one step each 0.5 s, 2.5 s of walking gives about 5. The range allows for setting off and
  // for the timing of the first step.
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 6);
  // A negative interval marks the end of the walk. Only after that is the resting yaw checked and
  // the step count frozen.
  ASSERT_TRUE(f.StepUntil([&] { return n.ai->stepInterval < 0; }, 10));
  f.w.StepSeconds(1);
  EXPECT_NEAR(yaw(), -10, 0.01f);
  const int atRest = n.ai->footstepsFx->PlayCount("step");
  f.w.StepSeconds(2);
  EXPECT_EQ(n.ai->footstepsFx->PlayCount("step"), atRest);
}

}  // namespace
