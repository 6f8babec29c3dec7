/*
 * Walks agents over a flat floor and checks arrival, stopping, mutual avoidance and repeatability.
 * The fixture builds the floor and the surface before a test creates its agents, which need a mesh
 * to be placed on. A destination only requests a path; stepping the world computes it and moves
 * the agents. The tests therefore set a destination, step frames, then read the transform and the
 * agent's own state.
 */
#include <algorithm>
#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

// The floor spans -15 to 15 on both axes, so the start and end points used below lie well inside
// it.
class NavAgents : public NavTest {
 protected:
  void SetUp() override {
    Floor(30);
    Surface();
  }
};

TEST_F(NavAgents, ReachesTheDestinationAndStopsWithinStoppingDistance) {
  struct Case {
    float stoppingDistance;
    bool autoBraking;
  };
  const Case cases[] = {{0, true}, {1.5f, true}, {3, true}, {1.5f, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stoppingDistance " << c.stoppingDistance << " autoBraking " << c.autoBraking);
    // Agents of earlier cases stay in the world, so each case gets its own lane: z is -12, -4, 4
    // and 12.
    const float z = -12.0f + 8.0f * static_cast<float>(n++);  // out of each other's way
    NavMeshAgent* a = Agent("Walker", {-8, 0, z}, [&](NavMeshAgent& ag) {
      ag.stoppingDistance = c.stoppingDistance;
      ag.autoBraking = c.autoBraking;
    });
    ASSERT_TRUE(a->isOnNavMesh());
    const Vector3 target(8, 0, z);
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->pathPending());
    w.StepFrames(2);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // The way is 16 long, from x -8 to 8; the tolerance covers what was walked in the first two
    // frames.
    EXPECT_NEAR(a->remainingDistance(), 16, 0.6f);

    // Walks at most at its speed, then comes to rest.
    float fastest = 0;
    Vector3 prev = a->transform()->position();
    for (int i = 0; i < 60 * 8; ++i) {
      w.StepFrames(1);
      const Vector3 now = a->transform()->position();
      // A frame lasts 1/60 s, so the distance moved in one frame times 60 is the speed per second.
      fastest = std::max(fastest, glm::length(now - prev) * 60);
      prev = now;
    }
    EXPECT_LE(fastest, a->speed + 0.05f);
    EXPECT_GT(fastest, a->speed * 0.9f);
    const float left = Flat(a->transform()->position(), target);
    EXPECT_LE(left, c.stoppingDistance + 0.1f);
    // Stops near the stopping distance, not short of it by much (braking from full speed
    // without autoBraking overshoots into it).
    if (c.autoBraking) {
      EXPECT_GE(left, c.stoppingDistance - 0.3f);
    }
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    EXPECT_NEAR(a->remainingDistance(), left, 0.1f);
    EXPECT_TRUE(a->hasPath());
    // Faces the way it walked.
    EXPECT_GT(a->transform()->forward().x, 0.95f);
  }
}

TEST_F(NavAgents, IsStoppedHaltsAndResumesOnTheSamePath) {
  NavMeshAgent* a = Agent("Walker", {-10, 0, 0});
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  w.StepSeconds(1);
  a->SetIsStopped(true);
  EXPECT_TRUE(a->isStopped());
  w.StepSeconds(1);  // braking
  // Taken after a second of braking, so the next second must show no movement at all.
  const Vector3 held = a->transform()->position();
  w.StepSeconds(1);
  EXPECT_LT(glm::length(a->transform()->position() - held), 0.01f);
  EXPECT_LT(glm::length(a->velocity()), 0.01f);
  EXPECT_TRUE(a->hasPath());
  // Stopping keeps the path, so the remaining distance still counts from where the agent stands.
  EXPECT_NEAR(a->remainingDistance(), Flat(held, {10, 0, 0}), 0.2f);

  a->SetIsStopped(false);
  EXPECT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), {10, 0, 0}) < 0.1f; }, 10));
}

TEST_F(NavAgents, AgentsWalkingAtEachOtherDoNotPassThrough) {
  // Both walk on the line z = 0 towards each other's start, so one has to give way.
  NavMeshAgent* a = Agent("A", {-6, 0, 0});
  NavMeshAgent* b = Agent("B", {6, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    w.StepFrames(1);
    closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
  }
  // Allows a slight overlap, up to a fifth of the two radii together.
  EXPECT_GT(closest, 0.8f * (a->radius + b->radius));
  EXPECT_LT(Flat(a->transform()->position(), {6, 0, 0}), 0.5f);
  EXPECT_LT(Flat(b->transform()->position(), {-6, 0, 0}), 0.5f);
}

TEST_F(NavAgents, SameFramesGiveTheSamePositions) {
  auto run = [this](testing_support::TestWorld& tw) {
    // All three start about 6 from the centre and cross there, so avoidance takes part in the
    // comparison. The 0.2 offset keeps A and B from meeting exactly head-on.
    NavMeshAgent* a = Agent("A", {-6, 0, 0.2f});
    NavMeshAgent* b = Agent("B", {6, 0, 0});
    NavMeshAgent* c = Agent("C", {0, 0, -6});
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    c->SetDestination({0, 0, 6});
    std::vector<Vector3> trace;
    for (int i = 0; i < 240; ++i) {
      tw.StepFrames(1);
      for (NavMeshAgent* x : {a, b, c}) trace.push_back(x->transform()->position());
    }
    return trace;
  };
  const std::vector<Vector3> first = run(w);
  std::vector<Vector3> second;
  {
    // The fixture's helpers take no world argument, so the floor and surface are built again only
    // once this world exists.
    testing_support::TestWorld again;
    Floor(30);
    Surface();
    second = run(again);
  }
  ASSERT_EQ(first.size(), second.size());
  // Each frame adds three entries, so the third from the end is A's final position. Two runs in
  // which nobody moved would also be equal.
  EXPECT_GT(Flat(first[first.size() - 3], {-6, 0, 0.2f}), 5);  // they did walk
  // Compares exactly, without a tolerance, since the smallest difference would grow over further
  // frames.
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "entry " << i << ": " << first[i].x << "," << first[i].z << " vs " << second[i].x << "," << second[i].z;
}

}  // namespace
}  // namespace nav_test
