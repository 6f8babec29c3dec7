/*
 * Checks the static NavMesh queries on a fixed scene, with no agents involved. The fixture puts a
 * wall across the floor and an island out of reach, and the tests read positions, lengths and
 * status from paths, samples and rays. Expected values follow from the block sizes and from the
 * mesh ending about 0.5 m, an agent radius, short of every edge and wall.
 */
#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

// A 20 m floor cut by a wall along x (gap at neither end: the wall reaches x = +-8, the floor
// x = +-10), and an island 10 m away that no path reaches.
class NavQueries : public NavTest {
 protected:
  // The wall fills z -0.5..0.5 and leaves 2 m at each end, of which about 1 m stays walkable (x
  // 8.5..9.5). The island covers x 27..33.
  void SetUp() override {
    Floor();
    Block("Wall", 0, 0, {16, 3, 1}, 3);
    Block("Island", 30, 0, {6, 1, 6});
    Surface();
  }
};

TEST_F(NavQueries, PathsGoAroundWallsAndReportWhatTheyReach) {
  struct Case {
    const char* name;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
    float minLength;  // the path is at least this long (0: no check)
  };
  // The minimum lengths are lower bounds: a way round the wall has to pass x = +-8, so 8 m out and
  // 8 m back make 16. The island path covers at least the 9 m towards the floor's edge.
  const Case cases[] = {
      {"around the wall", {0, 0, -5}, {0, 0, 5}, true, NavMeshPathStatus::PathComplete, 16},
      {"same side", {-5, 0, -5}, {5, 0, -5}, true, NavMeshPathStatus::PathComplete, 9.9f},
      {"island out of reach", {0, 0, -5}, {30, 0, 0}, true, NavMeshPathStatus::PathPartial, 9},
      {"target far off any mesh", {0, 0, -5}, {0, 0, 60}, false, NavMeshPathStatus::PathInvalid, 0},
      {"source far off any mesh", {0, 40, -5}, {0, 0, 5}, false, NavMeshPathStatus::PathInvalid, 0},
  };
  // Shared by all cases, so a failed query must also clear the corners that the case before it
  // left.
  NavMeshPath path;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path), c.found);
    EXPECT_EQ(path.status, c.status);
    if (!c.found) {
      EXPECT_TRUE(path.corners().empty());
      continue;
    }
    ASSERT_GE(path.corners().size(), 2u);
    EXPECT_LT(Flat(path.corners().front(), c.from), 0.3f);
    EXPECT_GE(Length(path), c.minLength);
    // No leg of the path crosses the wall's line between its ends.
    for (std::size_t i = 1; i < path.corners().size(); ++i) {
      const Vector3 a = path.corners()[i - 1], b = path.corners()[i];
      // Only legs from beyond one face of the wall to beyond the other are tested. Their z values
      // differ by more than 1, so the division cannot be by zero.
      if ((a.z < -0.5f && b.z > 0.5f) || (a.z > 0.5f && b.z < -0.5f)) {
        // Where the leg meets z 0: from (0, -5) to (8, 3) it is 0 + 8 * 5 / 8 = 5, which would be
        // inside the wall.
        const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        EXPECT_GT(std::fabs(x), 8.0f) << "leg " << i << " crosses the wall at x " << x;
      }
    }
    if (c.status == NavMeshPathStatus::PathComplete) {
      EXPECT_LT(Flat(path.corners().back(), c.to), 0.3f);
    } else {
      // Ends on the near floor's edge closest to the island.
      EXPECT_GT(path.corners().back().x, 8.5f);
      EXPECT_LT(path.corners().back().x, 10.0f);
    }
  }
}

TEST_F(NavQueries, SamplePositionFindsTheNearestPointWithinTheDistance) {
  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    int mask;
    bool hit;
    Vector3 expected;
  };
  // The mesh ends near x 9.5, so x 11.5 is 2 m away: within 2.5 but not 1.5. The wall is 1 m wide,
  // and 0.5 m taken off each side leaves nothing to stand on.
  const Case cases[] = {
      {"just above the floor", {3, 0.8f, -4}, 1, NavMesh::AllAreas, true, {3, 0, -4}},
      {"beside the floor, in reach", {11.5f, 0, 4}, 2.5f, NavMesh::AllAreas, true, {9.5f, 0, 4}},
      {"beside the floor, out of reach", {11.5f, 0, 4}, 1.5f, NavMesh::AllAreas, false, {}},
      {"high above, out of reach", {3, 5, -4}, 2, NavMesh::AllAreas, false, {}},
      {"on top of the wall, too narrow to walk", {0, 3, 0}, 0.4f, NavMesh::AllAreas, false, {}},
      {"only the jump area", {3, 0.2f, -4}, 1, 1 << 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) {
      // A miss reports an infinite distance, so it never looks nearer than a real hit.
      EXPECT_TRUE(std::isinf(hit.distance));
      continue;
    }
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.source), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << 0);
  }
}

TEST_F(NavQueries, ReusedPathKeepsItsStorageAndRaycastStopsAtEdges) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
  // Taken after the longer of the two paths, so the buffer already fits everything the loop
  // writes. Long and short results then alternate; a path that shrank or replaced its vector would
  // show another address or capacity.
  const Vector3* storage = path.corners().data();
  const std::size_t capacity = path.corners().capacity();
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    NavMesh::CalculatePath({0, 0, -5}, {5, 0, -5}, NavMesh::AllAreas, path);
  }
  NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.corners().data(), storage);
  EXPECT_EQ(path.corners().capacity(), capacity);

  NavMeshHit hit;
  // True means the ray was blocked. The wall's near face is at z -0.5 and the mesh ends near -1,
  // so the hit lies between -1.5 and 0.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, NavMesh::AllAreas));
  EXPECT_LT(hit.position.z, 0);
  EXPECT_GT(hit.position.z, -1.5f);
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, -5}, {5, 0, -5}, hit, NavMesh::AllAreas));
  // The index is also the bit position in an area mask, as in 1 << 2 for Jump. An unknown name
  // gives -1, which must not be used as a shift.
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

}  // namespace
}  // namespace nav_test
