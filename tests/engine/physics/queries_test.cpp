/*
 * Checks what the physics queries report: rays, lines, sphere and capsule casts, overlap tests and
 * closest points. Each test builds a small scene with the fixture's helpers, runs queries on it
 * and compares the hits with distances worked out by hand from the shapes. Moving, enabling or
 * disabling an object needs no extra call before a query, but the tests that set collider fields
 * after creation call Physics::SyncTransforms first. Many expected numbers rest on the helpers'
 * defaults: a Box given no size is one unit deep, so at z = 5 its near face is at 4.5, and a
 * Sphere given no radius has 0.5.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsQueries : public PhysicsTest {};

// One table for the exact ray tests of every primitive: where the ray enters and the normal there.
TEST_F(PhysicsQueries, RayHitsEachShapeAtItsSurface) {
  // One ray and its expected hit. Directions must be unit length, because the expected point is
  // computed as origin + direction * distance.
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float distance;
    Vector3 normal;
  };
  // Lies along x with its tips at x = -2 and 2. The ray from x = -6 therefore meets the end cap
  // after 4, and the one coming down at x = 1 meets the straight side at y = 0.5, after 4.5.
  GameObject* capsuleX = Make("CapsuleX", {0, 0, 20});
  auto* cap = capsuleX->AddComponent<CapsuleCollider>();
  cap->direction = 0;
  cap->height = 4;
  cap->radius = 0.5f;
  Box("Box", {0, 0, 0}, {2, 2, 2});
  Sphere("Sphere", {0, 0, 10}, 1.5f);
  GameObject* rotated = Make("Rotated", {0, 0, 30});
  // Turned 45 degrees about y, the 2 x 2 footprint points a corner down the x axis, sqrt(2) from
  // the centre, so a ray from x = -5 travels 5 - sqrt(2).
  rotated->transform()->SetRotation(Euler(0, 45, 0));
  rotated->AddComponent<BoxCollider>()->size = {2, 2, 2};
  // Sizes, radii and the capsule's axis were set after their components were added, so they must
  // be synced before the first ray.
  Physics::SyncTransforms();
  const float diag = std::sqrt(2.0f);
  // For the off-centre sphere the ray passes 1 to the side of the centre. With radius 1.5 it meets
  // the surface sqrt(2.25 - 1) = sqrt(1.25) above the centre, and the normal points from the
  // centre to that spot.
  const Case cases[] = {
      {"box from the side", {-5, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
      {"box from above", {0, 5, 0.5f}, {0, -1, 0}, 4, {0, 1, 0}},
      {"sphere", {0, 0, 5}, {0, 0, 1}, 3.5f, {0, 0, -1}},
      {"sphere off centre", {1, 5, 10}, {0, -1, 0}, 5 - std::sqrt(1.25f), Normalized({1, std::sqrt(1.25f), 0})},
      {"capsule end cap", {-6, 0, 20}, {1, 0, 0}, 4, {-1, 0, 0}},
      {"capsule side", {1, 5, 20}, {0, -1, 0}, 4.5f, {0, 1, 0}},
      {"rotated box corner-on", {-5, 0, 30}, {1, 0, 0}, 5 - diag, Normalized({-1, 0, -1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // ASSERT ends the whole test on a miss, since the checks below would read a hit that was not
    // filled in; the remaining cases then do not run.
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * c.distance)), 0, 1e-4f);
    // The rotated box's corner has two faces: either normal is right.
    if (std::string(c.name) == "rotated box corner-on") {
      // Either face's normal has an x part of size 1 / sqrt(2), about 0.707, so only that size is
      // compared and the table's normal is not used.
      EXPECT_NEAR(std::abs(hit.normal.x), 1 / diag, 1e-3f);
    } else {
      EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
    }
  }
}

TEST_F(PhysicsQueries, HitReportsColliderBodyAndTransform) {
  BoxCollider* wall = Box("Wall", {0, 0, 5});
  GameObject* body = Make("Body", {10, 0, 0});
  GameObject* arm = Make("Arm", {0, 0, 0}, 0, body);
  // The arm ends up at world (10, 0, 5), under the second ray and away from the first.
  arm->transform()->SetLocalPosition({0, 0, 5});
  auto* armCollider = arm->AddComponent<SphereCollider>();
  auto* rb = body->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Physics::SyncTransforms();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), wall);
  // A collider with no body above it reports a null rigidbody and its own transform.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_EQ(hit.transform.get(), wall->transform());

  ASSERT_TRUE(Physics::Raycast({10, 5, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), armCollider);  // the child collider, not the body
  EXPECT_EQ(hit.rigidbody.get(), rb);
  // With a body attached, the hit's transform is the body's, even though the collider sits on the
  // child.
  EXPECT_EQ(hit.transform.get(), body->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_EQ(armCollider->attachedRigidbody(), rb);
}

TEST_F(PhysicsQueries, MasksSelectLayersAndTheDefaultSkipsIgnoreRaycast) {
  Box("Near", {0, 0, 2}, {1, 1, 1}, 2);  // "Ignore Raycast"
  Box("Far", {0, 0, 6}, {1, 1, 1}, 9);
  RaycastHit hit;
  // Given no mask, the ray passes through layer 2 and reaches the farther box.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider->GetName(), "Near");
  // Every layer but 2 and 9, the only two in the scene.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~((1 << 2) | (1 << 9))));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9));
  // The far box's near face is at 5.5, beyond the reach of 5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5, 1 << 9));  // too short
  // A name that matches no layer adds no bit; Default is layer 0, so the result is 4 | 1 = 5.
  EXPECT_EQ(LayerMask::GetMask({"Ignore Raycast", "Default", "no such layer"}), (1 << 2) | 1);
  LayerMask::SetLayerName(15, "Targets");
  EXPECT_EQ(LayerMask::NameToLayer("Targets"), 15);
  EXPECT_EQ(LayerMask::LayerToName(15), "Targets");
}

TEST_F(PhysicsQueries, TriggersFollowTheQueryModeAndTheGlobalSwitch) {
  BoxCollider* trigger = Box("Trigger", {0, 0, 2});
  trigger->isTrigger = true;
  Box("Solid", {0, 0, 6});
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), trigger);  // queries hit triggers by default
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->GetName(), "Solid");
  // The switch only decides for queries that leave the trigger mode at its default. The explicit
  // Collide below still hits the trigger, and overlap tests follow the same rule.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Solid");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider.get(), trigger);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(PhysicsQueries, RaysStartingInsideAColliderDoNotHitIt) {
  Box("Room", {0, 0, 0}, {4, 4, 4});
  Sphere("Ball", {0, 0, 0}, 1);
  Box("Outside", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Outside");
  // The room and the ball both surround the origin, and neither is reported where the ray leaves
  // it.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
}

TEST_F(PhysicsQueries, RaycastAllIsSortedNearestFirstWithOneHitPerCollider) {
  // Made out of distance order, so the expected A, B, C cannot come from the order of creation.
  Box("C", {0, 0, 9});
  Sphere("A", {0, 0, 3});
  Box("B", {0, 0, 6}, {1, 1, 1});
  Box("Aside", {5, 0, 6});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->GetName(), "A");
  EXPECT_EQ(hits[1].collider->GetName(), "B");
  EXPECT_EQ(hits[2].collider->GetName(), "C");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  // The near faces are at 2.5, 5.5 and 8.5: a reach of 6 takes in two of them, and the reach of 2
  // below none.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6).size(), 2u);
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 2).size(), 0u);
}

// The buffer-filling forms give what the returning forms give, empty the buffer on a miss and
// keep its storage; borrowed buffers nest.
TEST_F(PhysicsQueries, BufferFormsMatchTheReturningFormsAndReuseTheirStorage) {
  Floor();
  Box("C", {0, 0.5f, 9});
  Sphere("A", {0, 0.5f, 3});
  Box("B", {0, 0.5f, 6}, {1, 1, 1}, 9);
  std::vector<RaycastHit> hits;
  std::vector<Ref<Collider>> found;
  struct Ray3 {
    Vector3 origin, direction;
    float reach;
    int mask;
  };
  // The rays cover no limit, a reach that leaves out C, a mask that leaves only B, a ray down onto
  // the floor, and a zero direction, for which both forms must give nothing.
  for (const Ray3& r : {Ray3{{0, 0.5f, 0}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers},
                        Ray3{{0, 0.5f, 0}, {0, 0, 1}, 6, Physics::AllLayers},
                        Ray3{{0, 0.5f, 0}, {0, 0, 1}, Physics::Infinity, 1 << 9}, Ray3{{0, 3, 0}, {0, -1, 0}, 10, ~0},
                        Ray3{{0, 0.5f, 0}, {0, 0, 0}, 10, ~0}}) {
    const auto all = Physics::RaycastAll(r.origin, r.direction, r.reach, r.mask);
    EXPECT_EQ(Physics::RaycastNonAlloc(r.origin, r.direction, hits, r.reach, r.mask), static_cast<int>(all.size()));
    ASSERT_EQ(hits.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(hits[i].collider, all[i].collider);
      // Compared exactly, not within a tolerance: both forms must give the same result for the
      // same ray.
      EXPECT_EQ(hits[i].distance, all[i].distance);
      EXPECT_EQ(hits[i].point, all[i].point);
    }
  }
  // The growing radii take in nothing, then the floor and A, then B as well, then C. Comparing the
  // whole lists checks their order too.
  for (float radius : {0.1f, 3.2f, 7.0f, 20.0f}) {
    const auto all = Physics::OverlapSphere({0, 0.5f, 0}, radius);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, radius, found), static_cast<int>(all.size()));
    EXPECT_EQ(found, all) << radius;
  }
  Physics::RaycastNonAlloc({0, 0.5f, 0}, {0, 0, 1}, hits);
  // The ray before this left three hits in the list. The next one yields a single hit, which fits
  // in that storage, so the data pointer must not change.
  const RaycastHit* storage = hits.data();
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0.5f, 0}, {0, 0, 1}, hits, 100, 1 << 9), 1);
  EXPECT_EQ(hits.data(), storage) << "the grown list is reused";
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 50, 0}, {0, 1, 0}, hits), 0);
  EXPECT_TRUE(hits.empty()) << "a miss empties it";

  // Holds its list while the inner buffer below is in use, so the two must not be given the same
  // one.
  QueryBuffer<Ref<Collider>> outer;
  Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 20, outer.list());
  {
    QueryBuffer<Ref<Collider>> inner;
    Physics::OverlapSphereNonAlloc({0, 0.5f, 9}, 0.1f, inner.list());
    EXPECT_EQ(inner.list().size(), 1u) << "the box C";
  }
  // Floor, A, B and C. If the inner query had shared this list, it would now hold C alone.
  EXPECT_EQ(outer.list().size(), 4u) << "a nested query leaves the outer list alone";
}

TEST_F(PhysicsQueries, LinecastStopsAtTheEndPoint) {
  Box("Wall", {0, 0, 5});
  RaycastHit hit;
  // The end point at 4 falls short of the wall's face at 4.5.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 8}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Equal end points give no direction, so there is no hit.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueries, BadRaysHitNothing) {
  // Stands in the path of the forward rays, so those misses come from the bad input and not from
  // an empty scene.
  Box("Wall", {0, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
  EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), -1));
}

TEST_F(PhysicsQueries, QueriesSeeMovedAndRescaledObjectsAtOnce) {
  BoxCollider* box = Box("Box", {0, 0, 5});
  box->transform()->SetPosition({0, 0, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // No sync is called after the move; the query picks it up itself. The face is at 20 - 0.5.
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  box->transform()->SetLocalScale({1, 1, 4});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // A depth of 1 scaled by 4 reaches 2 in front of the centre, giving 20 - 2.
  EXPECT_NEAR(hit.distance, 18, 1e-4f);
  // A parent moving carries its child's collider.
  GameObject* parent = Make("Parent", {0, 0, 0});
  // Passing true keeps the world position, so the box stays at z = 20 until the parent's move
  // takes it to 10.
  box->transform()->SetParent(parent->transform(), true);
  parent->transform()->SetPosition({0, 0, -10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  // Field changes take effect at the next sync.
  box->size = {1, 1, 2};
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Size 2 times scale 4 is 8 deep, so the face is 4 in front of the centre at 10.
  EXPECT_NEAR(hit.distance, 6, 1e-4f);
}

TEST_F(PhysicsQueries, DisabledAndInactiveCollidersAreNotHit) {
  BoxCollider* box = Box("Box", {0, 0, 5});
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  Destroy(box->gameObject());
  // The object is destroyed through Destroy, not DestroyImmediate, so a step runs before the ray
  // is expected to miss.
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueries, SphereAndCapsuleCastsReportTheFirstContact) {
  Floor();
  Box("Wall", {0, 1, 10}, {4, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 10));
  // The distance is how far the sphere's centre travels, from 5 down to 0.5, while the hit point
  // lies on the floor itself. Casts are held to a looser tolerance than rays.
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
  EXPECT_NEAR(hit.point.y, 0, 2e-3f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 1, 0)), 0, 1e-3f);
  EXPECT_EQ(hit.collider->GetName(), "Floor");
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 4));

  // A standing capsule (sphere centres 0.5 and 1.5 above the floor) moving forward.
  ASSERT_TRUE(Physics::CapsuleCast({0, 0.6f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->GetName(), "Wall");
  // The wall's face is at 9.5 and the capsule's front starts at 0.5, so it travels 9; the reach of
  // 8 below is too short.
  EXPECT_NEAR(hit.distance, 9, 2e-3f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0, 1e-3f);
  EXPECT_FALSE(Physics::CapsuleCast({0, 0.6f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, 8));
  // Overlapping at the start is not a hit: the capsule touching the floor still reaches the wall.
  ASSERT_TRUE(Physics::CapsuleCast({0, 0.4f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->GetName(), "Wall");
  EXPECT_TRUE(Physics::SphereCast(Ray({0, 5, 0}, {0, -1, 0}), 0.5f, 10));
}

TEST_F(PhysicsQueries, OverlapTestsFindTouchingColliders) {
  Floor();
  SphereCollider* ball = Sphere("Ball", {3, 0.5f, 0}, 0.5f);
  BoxCollider* crate = Box("Crate", {-3, 0.5f, 0}, {1, 1, 1}, 9);
  EXPECT_TRUE(Physics::CheckSphere({0, 0.49f, 0}, 0.5f));   // dips into the floor top
  EXPECT_FALSE(Physics::CheckSphere({0, 0.51f, 0}, 0.5f));  // floats above it
  EXPECT_FALSE(Physics::CheckCapsule({0, 2, 0}, {0, 2, 3}, 0.6f));
  // Its lowest point is 0.4 above the floor, so it is the ball at x = 3 that it touches.
  EXPECT_TRUE(Physics::CheckCapsule({0, 0.8f, 0}, {3, 0.8f, 0}, 0.4f));
  // Ball and crate both begin 2.5 from the centre, within 3.2, and the floor is 0.5 below. The
  // results are expected in the order the colliders were made.
  auto found = Physics::OverlapSphere({0, 0.5f, 0}, 3.2f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->GetName(), "Floor");
  EXPECT_EQ(found[1].get(), ball);
  EXPECT_EQ(found[2].get(), crate);
  auto onLayer = Physics::OverlapSphere({0, 0.5f, 0}, 3.2f, 1 << 9);
  ASSERT_EQ(onLayer.size(), 1u);
  EXPECT_EQ(onLayer[0].get(), crate);
  EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 1).empty());
}

TEST_F(PhysicsQueries, ScaledShapesAndBoundsFollowTheObject) {
  GameObject* go = Make("Scaled", {0, 0, 10});
  go->transform()->SetLocalScale({2, 3, 2});
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;  // scaled by the largest axis: 1.5
  auto* capsule = Make("Capsule", {20, 0, 0})->AddComponent<CapsuleCollider>();
  capsule->transform()->SetLocalScale({2, 0.5f, 1});  // radius 1, length 1 => a sphere of radius 1
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  Bounds b = sphere->bounds();
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.center.z, 10, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  // From outside, the closest point is on the surface: 10 - 1.5 along z.
  EXPECT_NEAR(glm::length(sphere->ClosestPoint({0, 0, 0}) - Vector3(0, 0, 8.5f)), 0, 1e-4f);
  // A point already inside comes back unchanged.
  EXPECT_EQ(sphere->ClosestPoint({0, 0.5f, 10}), Vector3(0, 0.5f, 10));  // inside
}

TEST_F(PhysicsQueries, MeshCollidersHitTrianglesAndConvexHulls) {
  auto mesh = std::make_unique<Mesh>("Ramp");
  // Both colliders point at this one mesh, which the test owns. Its faces lie 1 from the centre,
  // so the two objects' near faces are at z = 4 and z = 14.
  mesh->AddBox({0, 0, 0}, {2, 2, 2});
  GameObject* concave = Make("Concave", {0, 0, 5});
  auto* mc = concave->AddComponent<MeshCollider>();
  mc->sharedMesh = mesh.get();
  GameObject* hull = Make("Hull", {0, 0, 15});
  auto* hc = hull->AddComponent<MeshCollider>();
  hc->sharedMesh = mesh.get();
  hc->convex = true;
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), mc);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0, 1e-4f);
  // Starts at z = 10, past the concave box's far face at 6, so only the hull lies ahead.
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), hc);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(mc->ClosestPoint({0, 0, 0}) - Vector3(0, 0, 4)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(hc->ClosestPoint({3, 0, 15}) - Vector3(1, 0, 15)), 0, 1e-4f);
  EXPECT_NEAR(hc->bounds().extents.x, 1, 1e-4f);
  // A mesh that goes away leaves nothing to hit.
  mesh.reset();
  Physics::SyncTransforms();
  // Both objects stand on this line, so a miss shows that neither the triangles nor the hull
  // outlived the mesh.
  EXPECT_FALSE(Physics::Raycast({0, 0.3f, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace physics_test
