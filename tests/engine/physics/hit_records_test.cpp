// What a query leaves in the caller's records: empty after a miss, and lists in a fixed order.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class HitRecords : public PhysicsTest {};

void ExpectEmpty(const RaycastHit& hit) {
  EXPECT_EQ(hit.collider.get(), nullptr);
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_EQ(hit.transform.get(), nullptr);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vector3(0));
  EXPECT_EQ(hit.normal, Vector3(0));
}

// One record reused: a hit fills it, then a miss (or a refused query) must empty it, for every
// kind of cast that takes a record.
TEST_F(HitRecords, AMissEmptiesTheRecordOfEveryCastKind) {
  GameObject* go = Make("Crate", {0, 0, 5});
  go->AddComponent<BoxCollider>();
  go->AddComponent<Rigidbody>()->isKinematic = true;
  using Cast = std::function<bool(RaycastHit&, const Vector3& direction)>;
  struct Case {
    const char* name;
    Cast cast;
  } cases[] = {
      {"Raycast", [](RaycastHit& h, const Vector3& d) { return Physics::Raycast({0, 0, 0}, d, h, 20); }},
      {"Raycast(Ray)", [](RaycastHit& h, const Vector3& d) { return Physics::Raycast(Ray({0, 0, 0}, d), h, 20); }},
      {"SphereCast", [](RaycastHit& h, const Vector3& d) { return Physics::SphereCast({0, 0, 0}, 0.2f, d, h, 20); }},
      {"SphereCast(Ray)",
       [](RaycastHit& h, const Vector3& d) { return Physics::SphereCast(Ray({0, 0, 0}, d), 0.2f, h, 20); }},
      {"CapsuleCast",
       [](RaycastHit& h, const Vector3& d) { return Physics::CapsuleCast({0, -0.2f, 0}, {0, 0.2f, 0}, 0.2f, d, h, 20); }},
      {"Linecast", [](RaycastHit& h, const Vector3& d) { return Physics::Linecast({0, 0, 0}, d * 20.0f, h); }},
  };
  const Vector3 misses[] = {{0, 0, -1}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Vector3& away : misses) {
      RaycastHit hit;
      ASSERT_TRUE(c.cast(hit, {0, 0, 1}));
      ASSERT_EQ(hit.collider->GetName(), "Crate");
      ASSERT_NE(hit.rigidbody.get(), nullptr);
      EXPECT_FALSE(c.cast(hit, away));
      ExpectEmpty(hit);
    }
    // Refused outright (a zero direction) empties it as well.
    RaycastHit hit;
    ASSERT_TRUE(c.cast(hit, {0, 0, 1}));
    EXPECT_FALSE(c.cast(hit, {0, 0, 0}));
    ExpectEmpty(hit);
  }
  // Bad shape sizes and points that are not numbers are refused with an empty record too.
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 20));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit, 20));
  ExpectEmpty(hit);
  ASSERT_TRUE(Physics::CapsuleCast({0, -0.2f, 0}, {0, 0.2f, 0}, 0.2f, {0, 0, 1}, hit, 20));
  EXPECT_FALSE(Physics::CapsuleCast({0, std::nanf(""), 0}, {0, 0.2f, 0}, 0.2f, {0, 0, 1}, hit, 20));
  ExpectEmpty(hit);
}

// A record whose own point is passed as the origin still gets the right answer.
TEST_F(HitRecords, ARecordMayFeedItsOwnNextQuery) {
  Box("Near", {0, 0, 5});
  Box("Far", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(Physics::Raycast(hit.point + Vector3(0, 0, 1.5f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Far");
  EXPECT_FALSE(Physics::Raycast(hit.point, hit.normal, hit, 0.1f));
  ExpectEmpty(hit);
}

TEST_F(HitRecords, RaycastAllBreaksDistanceTiesByCreationOrder) {
  // Three boxes with the same front face at z = 4.5, created in the order A, B, C; B is
  // registered last (re-enabled), which must not move it.
  BoxCollider* a = Box("A", {0, 0, 5}, {1, 1, 1});
  BoxCollider* b = Box("B", {0, 0, 5.5f}, {1, 1, 2});
  BoxCollider* c = Box("C", {0, 0, 6}, {1, 1, 3});
  Box("Behind", {0, 0, 9});
  b->SetEnabled(false);
  b->SetEnabled(true);
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider.get(), a);
  EXPECT_EQ(hits[1].collider.get(), b);
  EXPECT_EQ(hits[2].collider.get(), c);
  EXPECT_EQ(hits[3].collider->GetName(), "Behind");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[static_cast<size_t>(i)].distance, 4.5f, 1e-4f);
}

TEST_F(HitRecords, OverlapSphereListsNearestFirstThenByCreation) {
  // Created far to near; the centre sits inside "Around" and "Floor" (both at distance 0).
  SphereCollider* far = Sphere("Far", {0, 1, 2.8f}, 0.5f);      // surface 2.3 from the centre
  BoxCollider* mid = Box("Mid", {1.5f, 1, 0}, {1, 1, 1});        // face 1.0 away
  BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 3, 20});  // top at y = 1
  SphereCollider* around = Sphere("Around", {0, 1, 0}, 0.4f);
  SphereCollider* outside = Sphere("Outside", {0, 1, 6}, 0.5f);
  auto found = Physics::OverlapSphere({0, 1, 0}, 2.5f);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].get(), floor);
  EXPECT_EQ(found[1].get(), around);
  EXPECT_EQ(found[2].get(), mid);
  EXPECT_EQ(found[3].get(), far);
  for (const auto& c : found) EXPECT_NE(c.get(), outside);
  // Moving one changes its place at once.
  mid->transform()->SetPosition({0, 1, 3.2f});  // face 2.7 away: now outside the sphere
  far->transform()->SetPosition({0, 1, 1.2f});  // surface 0.7 away
  found = Physics::OverlapSphere({0, 1, 0}, 2.5f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].get(), far);
}

}  // namespace
}  // namespace physics_test
