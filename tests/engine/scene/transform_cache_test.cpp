// Kept world values: after any write anywhere in a chain, every read gives exactly what a
// computation from the local values through the parents gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::Obj;
using testing_support::TestWorld;

namespace {

// The reference: computed from the stored local values each time, nothing kept.
Vector3 FreshPoint(const Transform* t, const Vector3& p) {
  // Scales first, then rotates, then adds the position, and hands the result to the parent, so the
  // recursion climbs from the transform to the root. With scale 2, no rotation and position (10,
  // 0, 0), the point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0).
  Vector3 v = t->localPosition() + t->localRotation() * (t->localScale() * p);
  return t->parent() ? FreshPoint(t->parent(), v) : v;
}
Vector3 FreshPosition(const Transform* t) {
  // A local position is already a point in the parent's space, so the walk starts at the parent;
  // the transform's own rotation and scale have no part in where it stands.
  return t->parent() ? FreshPoint(t->parent(), t->localPosition()) : t->localPosition();
}
Quaternion FreshRotation(const Transform* t) {
  // The parent stands on the left, so the product groups from the root down: (root * mid) * low.
  // Float products depend on their grouping, and the comparisons below are exact, so regrouping
  // this could break them with no change in the maths.
  return t->parent() ? FreshRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 FreshScale(const Transform* t) {
  // Multiplies component by component and ignores the rotations between the levels. For low in the
  // tree below, (2, 1, 0.5) from the root times its own (1.5, 1.5, 0.75) gives (3, 1.5, 0.375), as
  // mid is unscaled.
  return t->parent() ? FreshScale(t->parent()) * t->localScale() : t->localScale();
}
Matrix4x4 FreshMatrix(const Transform* t) {
  // Translation * rotation * scale applied to a column vector scales first and moves last, the
  // same order as FreshPoint.
  Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                    glm::scale(Matrix4x4(1.0f), t->localScale());
  return t->parent() ? FreshMatrix(t->parent()) * local : local;
}

// Bit for bit: the game's results must not move by a rounding step.
void ExpectFresh(const Transform* t, const std::string& label) {
  // Tags each failure below with the write that preceded it and the transform it was found on,
  // since the same six checks run for many of both.
  SCOPED_TRACE(label + " / " + t->GetName());
  EXPECT_TRUE(t->position() == FreshPosition(t));
  EXPECT_TRUE(t->rotation() == FreshRotation(t));
  EXPECT_TRUE(t->lossyScale() == FreshScale(t));
  EXPECT_TRUE(t->localToWorldMatrix() == FreshMatrix(t));
  // Directions are held against the rotation alone: scale and position must not enter, even under
  // the root's uneven scale.
  EXPECT_TRUE(t->forward() == FreshRotation(t) * Vec3::forward);
  EXPECT_TRUE(t->TransformDirection({1, 2, 3}) == FreshRotation(t) * Vector3(1, 2, 3));
}

// Root / Mid / Low / Leaf, with a sibling branch Side / SideChild under Root and a free Other.
class TransformCache : public ::testing::Test {
 public:
  // Builds the tree and gives it rotated, unevenly scaled levels, so a wrong order of operations
  // or a skipped level shows up in the numbers. It finds its transforms again on each call,
  // because one test runs it many times.
  void SetUp() override {
    GameObject* r = Obj("Root").Children({Obj("Mid").Children({Obj("Low").Children({Obj("Leaf")})}),
                                          Obj("Side").Children({Obj("SideChild")})})
                        .Build();
    root = r->transform();
    // Paths start below the transform searched from, so the root's own name is not part of them.
    mid = root->Find("Mid");
    low = root->Find("Mid/Low");
    leaf = root->Find("Mid/Low/Leaf");
    side = root->Find("Side");
    sideChild = root->Find("Side/SideChild");
    other = Obj("Other").Build()->transform();
    root->SetLocalPosition({10, -2, 5});
    root->SetLocalEulerAngles({30, 45, 10});
    root->SetLocalScale({2, 1, 0.5f});
    mid->SetLocalPosition({1, 2, 3});
    mid->SetLocalEulerAngles({0, 90, 20});
    low->SetLocalPosition({0.3f, -1, 0.7f});
    low->SetLocalEulerAngles({15, -30, 5});
    low->SetLocalScale({1.5f, 1.5f, 0.75f});
    leaf->SetLocalPosition({0, 0.5f, 0.25f});
    side->SetLocalPosition({-4, 0, 1});
    sideChild->SetLocalEulerAngles({5, 5, 5});
    // Other has no parent, so its world setters and local setters write the same values.
    other->SetPosition({-3, 1, 2});
    other->SetEulerAngles({0, -60, 20});
    other->SetLocalScale({1, 0.5f, 3});
  }
  // The order is fixed: the version test below lists its expected results by index into this
  // vector.
  std::vector<Transform*> All() const { return {root, mid, low, leaf, side, sideChild, other}; }
  void ReadAll() const {
    // Reads the four world values and drops the results. The point is the side effect: a value
    // kept now is one that a later write must invalidate.
    for (Transform* t : All()) (void)t->position(), (void)t->rotation(), (void)t->lossyScale(), (void)t->localToWorldMatrix();
  }

  // Built with the fixture, so a world already exists when SetUp creates its objects.
  TestWorld w;
  Transform *root = nullptr, *mid = nullptr, *low = nullptr, *leaf = nullptr;
  Transform *side = nullptr, *sideChild = nullptr, *other = nullptr;
};

// The write receives the fixture and not a transform, because SetUp replaces the pointers between
// the rounds; they are looked up at the moment the write runs.
struct Write {
  const char* name;
  std::function<void(TransformCache&)> apply;
};

// Covers local and world setters, relative moves and changes of parent, each from the same
// starting poses. The full set is compared after each write, so a transform that should have
// stayed put is checked as well as the one written.
TEST_F(TransformCache, EveryReadAfterAWriteEqualsAFreshComputation) {
  const Write writes[] = {
      {"root local position", [](TransformCache& f) { f.root->SetLocalPosition({4, 5, 6}); }},
      {"root local rotation", [](TransformCache& f) { f.root->SetLocalEulerAngles({-10, 200, 33}); }},
      {"root local scale", [](TransformCache& f) { f.root->SetLocalScale({0.5f, 3, 1}); }},
      {"mid world position", [](TransformCache& f) { f.mid->SetPosition({7, 8, -9}); }},
      {"mid world rotation", [](TransformCache& f) { f.mid->SetRotation(Euler(12, 34, 56)); }},
      {"mid euler angles", [](TransformCache& f) { f.mid->SetEulerAngles({80, 10, -45}); }},
      {"low local scale", [](TransformCache& f) { f.low->SetLocalScale({2, 0.1f, 1}); }},
      {"leaf position and rotation", [](TransformCache& f) { f.leaf->SetPositionAndRotation({1, 1, 1}, Euler(0, 45, 0)); }},
      {"mid translate own space", [](TransformCache& f) { f.mid->Translate({0, 0, 2}); }},
      {"low rotate world space", [](TransformCache& f) { f.low->Rotate({0, 30, 0}, true); }},
      {"mid rotate around", [](TransformCache& f) { f.mid->RotateAround({0, 0, 0}, {0, 1, 0}, 70); }},
      {"leaf look at", [](TransformCache& f) { f.leaf->LookAt(Vector3{50, 3, -20}); }},
      {"mid to other keeping world pose", [](TransformCache& f) { f.mid->SetParent(f.other, true); }},
      {"mid to other keeping local values", [](TransformCache& f) { f.mid->SetParent(f.other, false); }},
      {"low to the root", [](TransformCache& f) { f.low->SetParent(nullptr, true); }},
      {"low to the root keeping local values", [](TransformCache& f) { f.low->SetParent(nullptr, false); }},
      {"leaf to the side branch", [](TransformCache& f) { f.leaf->SetParent(f.sideChild, true); }},
      {"side branch under the leaf", [](TransformCache& f) { f.side->SetParent(f.leaf, false); }},
      {"mid detaches its children", [](TransformCache& f) { f.mid->DetachChildren(); }},
      {"other under mid, then mid moved", [](TransformCache& f) {
         // Other keeps its world pose when it joins mid, then has to follow mid's move: the link
         // made by the first call must already carry the second.
         f.other->SetParent(f.mid, true);
         f.mid->SetLocalPosition({-1, -1, -1});
       }},
  };
  for (const Write& write : writes) {
    // TearDown is not overridden in this fixture, so the world stays and older trees remain in it.
    // SetUp builds a new tree and points the members at it, which gives the next write untouched
    // poses.
    TearDown();
    SetUp();
    ReadAll();  // every value kept before the write
    write.apply(*this);
    // This also stores new values, so the root's turn below meets freshly kept ones and has to
    // invalidate them again.
    for (Transform* t : All()) ExpectFresh(t, write.name);
    // And again after a second write on top of values kept since the first.
    root->Rotate({0, 5, 0});
    // Some writes have moved mid, low or leaf out from under the root by now; those must come
    // through the turn unchanged while the rest follow it.
    for (Transform* t : All()) ExpectFresh(t, std::string(write.name) + ", then the root turned");
  }
}

// First an immediate destroy of a parent whose child was moved away, then a deferred destroy that
// takes the rescued branch with it.
TEST_F(TransformCache, DestroyingAParentLeavesTheRestFresh) {
  ReadAll();
  // The Ref tells whether low is still alive: it must hold after mid goes and turn false once low
  // itself is destroyed.
  Ref<Transform> kept(low);
  low->SetParent(side, true);  // rescued before its old parent goes
  ReadAll();
  DestroyImmediate(mid->gameObject());
  ASSERT_TRUE(kept);
  // Mid is gone and low now hangs under side, so side is the one child left.
  EXPECT_EQ(root->childCount(), 1);
  root->SetLocalPosition({0, 9, 0});
  // Listed by hand because All() still holds the pointer to the destroyed mid. Leaf belongs here:
  // it moved along with low.
  for (Transform* t : {root, side, sideChild, low, leaf, other}) ExpectFresh(t, "after the destroy");

  // This destroy waits for the end of the frame, hence the step before the check. Low was put
  // under side, so it goes too and kept becomes false.
  Destroy(side->gameObject());
  w.StepFrames(1);
  EXPECT_FALSE(kept);
  root->SetLocalEulerAngles({0, 10, 0});
  ExpectFresh(root, "after the end-of-frame destroy");
}

// The version must change for the written transform and its descendants, and stay as it was for
// the others.
TEST_F(TransformCache, WorldPoseVersionGrowsOnlyWithWritesThatMoveTheTransform) {
  ReadAll();
  const auto seen = [&] {
    std::vector<std::uint64_t> v;
    for (Transform* t : All()) v.push_back(t->worldPoseVersion());
    return v;
  };
  std::vector<std::uint64_t> before = seen();
  ReadAll();
  // Puts mid behind side. The order among siblings changes but no pose does, so the versions must
  // hold still.
  mid->SetSiblingIndex(1);
  (void)root->Find("Mid/Low");
  EXPECT_EQ(seen(), before) << "reads and sibling order do not move anything";

  // Index in All(): root 0, mid 1, low 2, leaf 3, side 4, sideChild 5, other 6.
  struct Case {
    const char* name;
    std::function<void()> write;
    // One flag per transform in the order of All(): 1 where the version must differ after the
    // write, 0 where it must not.
    std::vector<bool> moved;
  };
  // The cases run in this order on one tree and build on each other: leaf goes under other first,
  // which is why moving other afterwards also marks leaf.
  const Case cases[] = {
      {"low's local rotation", [&] { low->SetLocalEulerAngles({1, 2, 3}); }, {0, 0, 1, 1, 0, 0, 0}},
      {"the root's scale", [&] { root->SetLocalScale({3, 3, 3}); }, {1, 1, 1, 1, 1, 1, 0}},
      {"side's world position", [&] { side->SetPosition({0, 0, 0}); }, {0, 0, 0, 0, 1, 1, 0}},
      {"leaf under other", [&] { leaf->SetParent(other, false); }, {0, 0, 0, 1, 0, 0, 0}},
      {"other moved with leaf under it", [&] { other->Translate({1, 0, 0}); }, {0, 0, 0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so a change is charged to the write that made it. The comparison
    // asks whether the version differs, not by how much.
    before = seen();
    c.write();
    const std::vector<std::uint64_t> after = seen();
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i] != before[i], c.moved[i]) << c.name << ": " << All()[i]->GetName();
  }
}

// Instances are linked into their parents by the loader, not through SetParent.
TEST(TransformCacheShipped, SoldierInstanceBonesReadFreshAfterThePlacementAndAMove) {
  TestWorld w;
  w.world().LoadSceneNow("Skirmish");
  GameObject* holder = Obj("Holder").Build();
  holder->transform()->SetPosition({3, 0, 4});
  (void)holder->transform()->position();
  GameObject* soldier = Instantiate(w.world().LoadPrefab("soldiers/EnemySoldier"), Vector3{1, 0, 2},
                                    Euler(0, 30, 0), holder->transform());
  ASSERT_NE(soldier, nullptr);
  std::vector<Transform*> all;
  // A std::function, because the lambda has to call itself by name. Parents are collected before
  // their children.
  std::function<void(Transform*)> collect = [&](Transform* t) {
    all.push_back(t);
    for (Transform* c : t->children()) collect(c);
  };
  collect(soldier->transform());
  // Makes sure a real bone hierarchy was loaded; with a handful of transforms the loops below
  // would prove little.
  ASSERT_GT(all.size(), 10u);
  for (Transform* t : all) ExpectFresh(t, "placed");
  // The frames may change local values. The reference is computed from whatever is stored then, so
  // the check holds for any pose the bones have reached.
  w.StepFrames(3);
  // Turning the holder, outside the instance, has to reach each bone through the links the loader
  // made.
  holder->transform()->SetLocalEulerAngles({0, 90, 0});
  for (Transform* t : all) ExpectFresh(t, "holder turned");
}

}  // namespace
