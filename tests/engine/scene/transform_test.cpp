// Transform hierarchy maths.
#include <gtest/gtest.h>

#include "Probes.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::Obj;
using testing_support::TestWorld;

namespace {

// The tolerance is absolute and applies to each component by itself; pass a wider one for values
// in degrees.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. For unit
  // quaternions it is the cosine of half the angle between them, so 1e-5 lets through about half a
  // degree.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// A parent that is moved, turned and evenly scaled by 2, with one child. The child's values are
// set after it is attached, so they are local to that parent.
class Hierarchy : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = Obj("Parent").Build()->transform();
    parent->SetLocalPosition({10, -2, 5});
    parent->SetLocalEulerAngles({30, 45, 10});
    parent->SetLocalScale({2, 2, 2});
    child = Obj("Child").Build(parent)->transform();
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({0, 90, 0});
  }
  TestWorld w;
  Transform* parent = nullptr;
  Transform* child = nullptr;
};

TEST_F(Hierarchy, WorldValuesComposeThroughRotatedScaledParents) {
  // The child's local (1, 2, 3) doubled by the parent's scale is (2, 4, 6), which the parent's
  // rotation then turns.
  Vector3 expected = parent->position() + parent->rotation() * (Vector3{2, 4, 6});
  ExpectNear(child->position(), expected);
  ExpectSameRotation(child->rotation(), parent->rotation() * Euler(0, 90, 0));
  ExpectNear(child->lossyScale(), {2, 2, 2});
  // Column 3 of a glm matrix holds the translation.
  ExpectNear(child->position(), Vector3(child->localToWorldMatrix()[3]));
  // The child's own 90 degrees about y take forward from +z to +x, and the parent's rotation acts
  // on that.
  ExpectNear(child->forward(), parent->rotation() * Vector3{1, 0, 0});
}

TEST_F(Hierarchy, WorldAndLocalRoundTrip) {
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.25f, 9}, {100, -50, 3}};
  for (const Vector3& p : points) {
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
    ExpectNear(child->TransformPoint(p), Vector3(child->localToWorldMatrix() * glm::vec4(p, 1)));
    ExpectNear(child->InverseTransformDirection(child->TransformDirection(p)), p);
    ExpectNear(child->InverseTransformVector(child->TransformVector(p)), p);
    // Moves the child in each round, so the next point is converted from a different pose.
    child->SetPosition(p);
    ExpectNear(child->position(), p);
  }
  Quaternion q = Euler(12, 200, 33);
  child->SetRotation(q);
  ExpectSameRotation(child->rotation(), q);
  child->SetEulerAngles({10, 20, 30});
  ExpectNear(child->eulerAngles(), {10, 20, 30}, 1e-3f);
  // Angles come back wrapped: -89 reads as 271, -10 as 350 and 370 as 10.
  child->SetLocalEulerAngles({-90 + 1, -10, 370});
  ExpectNear(child->localEulerAngles(), {271, 350, 10}, 1e-3f);  // read back in 0..360
}

TEST_F(Hierarchy, MovingTheParentMovesTheChild) {
  Vector3 before = child->position();
  // True means world space: the child shifts by exactly (1, 0, 0), untouched by the parent's
  // rotation and its scale of 2.
  parent->Translate({1, 0, 0}, true);
  ExpectNear(child->position(), before + Vector3{1, 0, 0});
  // The earlier writes may have set both flags; clearing them ties the check to the Rotate alone.
  parent->hasChanged = false;
  child->hasChanged = false;
  parent->Rotate({0, 10, 0});
  EXPECT_TRUE(child->hasChanged);
}

TEST_F(Hierarchy, SetParentKeepsWorldPoseOrLocalValues) {
  Transform* other = Obj("Other").Build()->transform();
  other->SetPosition({-3, 1, 2});
  other->SetEulerAngles({0, -60, 20});
  // Uneven on purpose. Under a rotated parent scaled like this a world scale can't be kept in
  // general, so the first move checks position and rotation only.
  other->SetLocalScale({1, 0.5f, 1});

  Vector3 worldPos = child->position();
  Quaternion worldRot = child->rotation();
  child->SetParent(other, true);
  EXPECT_EQ(child->parent(), other);
  EXPECT_EQ(other->childCount(), 1);
  EXPECT_EQ(parent->childCount(), 0);
  ExpectNear(child->position(), worldPos);
  ExpectSameRotation(child->rotation(), worldRot);

  // Read while under other. The same numbers must survive the next move, which puts the child at a
  // new world position.
  Vector3 local = child->localPosition();
  Quaternion localRot = child->localRotation();
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), local);
  ExpectSameRotation(child->localRotation(), localRot);
  ExpectNear(child->position(), parent->TransformPoint(local));

  Vector3 scale = child->lossyScale();
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->parent(), nullptr);
  ExpectNear(child->lossyScale(), scale);
  // Without a parent, local and world scale are the same value.
  ExpectNear(child->localScale(), scale);
}

TEST_F(Hierarchy, LocalDirectionsAndSpaces) {
  Transform* t = Obj("T").Build()->transform();
  t->SetEulerAngles({0, 90, 0});
  // A quarter turn about y takes +z to +x and +x to -z, and leaves up alone.
  ExpectNear(t->forward(), {1, 0, 0});
  ExpectNear(t->right(), {0, 0, -1});
  ExpectNear(t->up(), {0, 1, 0});
  t->Translate({0, 0, 2});  // own space
  ExpectNear(t->position(), {2, 0, 0});
  // World space this time, so the step goes along z although the object faces +x.
  t->Translate({0, 0, 2}, true);
  ExpectNear(t->position(), {2, 0, 2});
  t->LookAt(Vector3{2, 0, 10});
  ExpectNear(t->forward(), {0, 0, 1});
  // From the pivot (0, 0, 2) the object stands at offset (2, 0, 0). A quarter turn about y makes
  // that (0, 0, -2), which lands on the origin.
  t->RotateAround({0, 0, 2}, {0, 1, 0}, 90);
  ExpectNear(t->position(), {0, 0, 0});
}

TEST_F(Hierarchy, ChildOrderCyclesAndSiblingIndex) {
  Transform* a = Obj("A").Build(parent)->transform();
  Transform* b = Obj("B").Build(parent)->transform();
  EXPECT_EQ(parent->GetChild(0), child);
  EXPECT_EQ(parent->GetChild(2), b);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  // The order was child, A, B; with B moved to the front it is B, child, A.
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  EXPECT_TRUE(a->IsChildOf(parent));
  EXPECT_EQ(a->root(), parent);
  parent->SetParent(a);  // a cycle: refused with an error
  // The refused call must leave the hierarchy as it was, so the parent is still a root.
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(w.HasError("child of itself"));
  parent->DetachChildren();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDeactivates) {
  // The event list is shared between tests; clear it before the recorder is built.
  scene_test::Events().clear();
  auto* r = Obj("Mover").With<scene_test::Recorder>().Build()->GetComponent<scene_test::Recorder>();
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // Activity in the hierarchy follows the parent, while the object's own flag is kept, so it can
  // come back when the parent does.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  r->transform()->SetParent(parent);
  EXPECT_FALSE(r->isActiveAndEnabled());
  EXPECT_EQ(scene_test::Events().back(), "Mover.OnDisable");
  // Leaving the inactive parent enables the recorder again without a call to SetActive, as its own
  // flag was never cleared.
  r->transform()->SetParent(nullptr);
  EXPECT_EQ(scene_test::Events().back(), "Mover.OnEnable");
}

}  // namespace
