/*
 * Checks links between two levels of the mesh, both as part of a path and as something an agent
 * crosses. The fixture builds the levels, joins them with a one-way link and adds the surface
 * last. The first test only queries paths while the link's state changes; the other two send an
 * agent over it, once by itself and once waiting for CompleteOffMeshLink.
 */
#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

// A 2 m high ledge (x -10..0) above a floor (x 0..10); the only way down is a link at its edge.
class NavLinks : public NavTest {
 protected:
  void SetUp() override {
    Block("Ledge", -5, 0, {10, 2, 10}, 2);
    Block("Ground", 5, 0, {10, 1, 10}, 0);
    // The mesh stops about an agent radius short of an edge, so the ends stand back from x 0 to
    // lie on it.
    GameObject* top = Make("Top", {-0.6f, 2, 0});
    GameObject* bottom = Make("Bottom", {1.2f, 0, 0});
    link = Make("Drop", {0, 0, 0})->AddComponent<OffMeshLink>();
    link->startTransform = top->transform();
    link->endTransform = bottom->transform();
    link->biDirectional = false;
    Surface();
  }
  OffMeshLink* link = nullptr;
};

TEST_F(NavLinks, PathsUseTheDropOnlyDownwardAndWhileItIsActivated) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 2, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The direct way is 4.4 m on the ledge, 2.7 m along the link (1.8 across, 2 down) and 3.8 m on
  // the ground: 10.9 m. A detour would exceed 12.
  EXPECT_LT(Length(path), 12);
  bool onTop = false, onGround = false;
  for (const Vector3& c : path.corners()) {
    onTop |= glm::length(c - Vector3(-0.6f, 2, 0)) < 0.3f;
    onGround |= glm::length(c - Vector3(1.2f, 0, 0)) < 0.3f;
  }
  EXPECT_TRUE(onTop && onGround) << "the path goes through both ends of the link";

  // One way: back up is out of reach.
  ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 0}, {-5, 2, 0}, NavMesh::AllAreas, path));
  // The query still returns true, since a path to the nearest reachable point counts as found;
  // only the status tells the two apart.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  // Walking only: the jump area is left out.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 2, 0}, {5, 0, 0}, 1 << 0, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

  // The flag is a plain field, so a frame is stepped before the new state is expected in a path.
  link->activated = false;
  w.StepFrames(1);
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 2, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  link->activated = true;
  w.StepFrames(1);
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 2, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavLinks, AgentCrossesTheLinkInAStraightLineAtItsSpeed) {
  NavMeshAgent* a = Agent("Jumper", {-5, 2, 0});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  // About 0.77 s on the link is some 46 frames at 60 a second, so the lower limit of 25 leaves
  // room and still rules out a jump.
  int linkFrames = 0;
  float fastest = 0;
  Vector3 prev = a->transform()->position();
  for (int i = 0; i < 60 * 8; ++i) {
    w.StepFrames(1);
    const Vector3 now = a->transform()->position();
    if (a->isOnOffMeshLink()) {
      ++linkFrames;
      // Between the ledge's edge and the link's foot, on the line of the drop.
      EXPECT_GT(now.x, -1.9f);
      EXPECT_LT(now.x, 1.25f);
      EXPECT_NEAR(now.z, 0, 0.3f);
      // Metres per frame times 60 gives metres per second. The length includes the fall, so the
      // limit holds along the slope.
      fastest = std::max(fastest, glm::length(now - prev) * 60);
    }
    prev = now;
  }
  // Ledge edge to foot is about 2.7 m at 3.5 m/s.
  EXPECT_GT(linkFrames, 25);
  EXPECT_LE(fastest, a->speed + 0.01f);
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_LT(Flat(a->transform()->position(), {5, 0, 0}), 0.1f);
  EXPECT_NEAR(a->transform()->position().y, 0, 0.2f);
}

TEST_F(NavLinks, WithoutAutoTraverseTheAgentWaitsAtTheLinkUntilCompleted) {
  NavMeshAgent* a = Agent("Jumper", {-5, 2, 0}, [](NavMeshAgent& ag) { ag.autoTraverseOffMeshLink = false; });
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  ASSERT_TRUE(StepUntil([&] { return a->isOnOffMeshLink(); }, 5));
  // Long enough to have crossed the link, had the agent gone by itself.
  w.StepSeconds(2);
  EXPECT_TRUE(a->isOnOffMeshLink());
  EXPECT_NEAR(a->transform()->position().y, 2, 0.2f);
  // Moves the agent to the link's far end at once, with no frame between. The destination
  // survives, so it walks on without a new SetDestination.
  a->CompleteOffMeshLink();
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_LT(glm::length(a->transform()->position() - Vector3(1.2f, 0, 0)), 0.3f);
  EXPECT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), {5, 0, 0}) < 0.1f; }, 5));
}

}  // namespace
}  // namespace nav_test
