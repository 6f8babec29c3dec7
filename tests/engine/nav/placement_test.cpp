/*
 * Checks how agents get onto the mesh, leave it and come back, and what their calls do while they
 * are off it. Tests build a floor and surface, then move, disable or redirect an agent and compare
 * its transform with nextPosition, the agent's own place on the mesh. The later ones take the mesh
 * itself away, by giving it nothing walkable, loading another scene or disabling the surface.
 * Steps between a change and its check are deliberate: some effects are expected at once, others
 * only after a frame.
 */
#include <cmath>

#include "NavFixture.h"
#include "engine/scene/SceneManager.h"

namespace nav_test {
namespace {

// Part of the warning's text, matched as a substring; rewording the warning means changing this
// too.
constexpr const char* kOffMesh = "not close enough to the NavMesh";

class NavPlacement : public NavTest {};

TEST_F(NavPlacement, AgentOffTheMeshWarnsOnceAndEveryCallIsANoOp) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Lost", {50, 0, 0});
  w.StepFrames(3);
  EXPECT_FALSE(a->isOnNavMesh());
  // Three frames off the mesh give one warning, not one for each frame.
  EXPECT_EQ(Warnings(kOffMesh), 1);
  NavMeshPath path;
  EXPECT_FALSE(a->SetDestination({0, 0, 0}));
  EXPECT_FALSE(a->CalculatePath({0, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(a->Warp({80, 0, 0}));
  // These three return nothing, so the checks below show that they left no trace: no stop flag,
  // path or velocity.
  a->SetIsStopped(true);
  a->ResetPath();
  a->SetVelocity({1, 0, 0});
  EXPECT_FALSE(a->isStopped());
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_EQ(a->velocity(), Vector3(0));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  w.StepFrames(3);
  // Compared exactly: an agent off the mesh must not write to its transform at all.
  EXPECT_EQ(a->transform()->position(), Vector3(50, 0, 0));
  EXPECT_EQ(Warnings(kOffMesh), 1);

  // Put on the mesh by game code: placed there. Warp works as well.
  a->transform()->SetPosition({2, 0.3f, 2});
  w.StepFrames(1);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform()->position().y, 0, 0.2f);
  // Warp takes effect at once, so nextPosition is read without stepping a frame.
  EXPECT_TRUE(a->Warp({-3, 0, 4}));
  EXPECT_LT(Flat(a->nextPosition(), {-3, 0, 4}), 0.05f);
}

TEST_F(NavPlacement, DestinationOffTheMeshKeepsTheOldPathAndIsSnappedWhenNear) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  w.StepFrames(2);
  // The point is 30 m beyond the floor's edge. The call must fail without touching the path
  // already being walked.
  EXPECT_FALSE(a->SetDestination({5, 0, 40}));
  EXPECT_TRUE(a->hasPath());
  EXPECT_LT(Flat(a->destination(), {5, 0, 0}), 0.1f);
  // Within the search box beside the floor: the nearest mesh point.
  ASSERT_TRUE(a->SetDestination({11, 1, 0}));
  // The floor ends at x 10 and its mesh an agent radius of 0.5 earlier, so (11, 1, 0) becomes
  // about (9.5, 0, 0). The arrival below is measured against that snapped point, since the one
  // asked for cannot be reached.
  EXPECT_NEAR(a->destination().x, 9.5f, 0.2f);
  EXPECT_NEAR(a->destination().y, 0, 0.2f);
  EXPECT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), a->destination()) < 0.15f; }, 10))
      << a->transform()->position().x << " " << a->transform()->position().z << " to " << a->destination().x;
}

TEST_F(NavPlacement, NoWalkableGeometryGivesAnEmptyMeshThatFailsCleanly) {
  struct Case {
    const char* name;
    bool floor;  // a floor too steep to walk instead of none
  };
  for (const Case& c : {Case{"no geometry", false}, Case{"only a steep slope", true}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld tw;
    // Tilted by 60 degrees, so there is geometry to bake but no face that counts as walkable.
    if (c.floor) Make("Slope", {0, 0, 0})->AddComponent<BoxCollider>()->transform()->SetEulerAngles({0, 0, 60});
    Surface();
    NavMeshAgent* a = Agent("Walker", {0, 0, 0});
    tw.StepFrames(2);
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // Either return value will do; what fails is a ray reported as blocked while its hit record
    // says nothing was hit.
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {1, 0, 1}, hit, NavMesh::AllAreas) && !hit.hit);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    int offMesh = 0, empty = 0;
    for (const auto& l : tw.logs()) {
      if (l.level != LogLevel::Warning) continue;
      // A comparison adds 1 for each matching line, so both kinds of warning are counted in one
      // pass, and each must appear exactly once.
      offMesh += l.text.find(kOffMesh) != std::string::npos;
      empty += l.text.find("the mesh is empty") != std::string::npos;
    }
    EXPECT_EQ(offMesh, 1);
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(tw.Errors().empty());
  }
}

TEST_F(NavPlacement, DisabledAgentLeavesTheCrowdAndIsPlacedAgainWhenEnabled) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  w.StepSeconds(0.5f);
  // Both rounds use the same agent, so the second starts from where the first left it, with the
  // destination set at the end of the loop.
  for (bool deactivateObject : {false, true}) {
    SCOPED_TRACE(deactivateObject ? "object deactivated" : "agent disabled");
    ASSERT_TRUE(a->isOnNavMesh());
    if (deactivateObject) a->gameObject()->SetActive(false);
    else a->SetEnabled(false);
    // Switching off works at once: no frame is stepped before these checks.
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    // Moved while off: it stays where it was put.
    a->transform()->SetPosition({3, 0, 6});
    w.StepSeconds(0.5f);
    EXPECT_EQ(a->transform()->position(), Vector3(3, 0, 6));
    // Another agent walks through the spot the first one left.
    NavMeshAgent* b = Agent("Other", {-7, 0, -1});
    ASSERT_TRUE(b->SetDestination({-3, 0, -1}));
    EXPECT_TRUE(StepUntil([&] { return Flat(b->transform()->position(), {-3, 0, -1}) < 0.15f; }, 5));
    // Taken out of the crowd so that the next round's agent starts from the same spot unhindered.
    b->gameObject()->SetActive(false);

    if (deactivateObject) a->gameObject()->SetActive(true);
    else a->SetEnabled(true);
    // Enabling places the agent right away where its transform now stands, and the old path does
    // not come back.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(Flat(a->nextPosition(), {3, 0, 6}), 0.05f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->isStopped());
    // Gives the next round a path to lose; without it, its hasPath check would prove nothing.
    ASSERT_TRUE(a->SetDestination({-5, 0, 0}));
  }
}

TEST_F(NavPlacement, TransformMovedByGameCodeIsAWarpThatKeepsTheDestination) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Walker", {-5, 0, -5});
  ASSERT_TRUE(a->SetDestination({5, 0, 5}));
  w.StepSeconds(0.5f);
  a->transform()->SetPosition({5, 0, -5});
  w.StepFrames(1);
  // The tolerance allows for the step the agent already takes towards its destination in the frame
  // that notices the move.
  EXPECT_LT(Flat(a->nextPosition(), {5, 0, -5}), 0.2f);
  EXPECT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), {5, 0, 5}) < 0.15f; }, 10));

  // Not written back while updatePosition is off; the agent walks on by itself.
  ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
  a->updatePosition = false;
  // Read after the switch and before any frame, so the exact comparison below catches even one
  // write-back.
  const Vector3 held = a->transform()->position();
  w.StepSeconds(1);
  EXPECT_EQ(a->transform()->position(), held);
  EXPECT_GT(Flat(a->nextPosition(), held), 2);
}

TEST_F(NavPlacement, UnloadingOrSwitchingOffTheSurfaceDropsTheMesh) {
  w.WriteScene("Yard", R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [20, 1, 20] } } ] },
    { "id": 2, "name": "Nav", "components": [ { "type": "NavMeshSurface", "fields": { "agentRadius": 0.3 } } ] } ] })");
  w.WriteScene("Empty", R"({ "objects": [] })");
  w.world().LoadSceneNow("Yard");
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({9.6f, 0, 0}, hit, 0.5f, NavMesh::AllAreas));  // the smaller radius
  // Loading replaces the yard, and its mesh has to go with the surface that made it.
  w.world().LoadSceneNow("Empty");
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
  w.world().LoadSceneNow("Yard");
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
  // Switching the surface off drops the mesh too.
  auto* surface = GameObject::Find("Nav")->GetComponent<NavMeshSurface>();
  // Disabling and enabling act at once, so no frame is stepped before either query.
  surface->SetEnabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
  surface->SetEnabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
}  // namespace nav_test
