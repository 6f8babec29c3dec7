// Two scripting helpers of level scenes: the enemy group freeze gives back exactly what it took,
// and the placement helper re-places only what its values ask for.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/missions/ChangePositionAndRotationOfObj.h"
#include "game/missions/DisableEnemies.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// A group of soldiers: one with both parts, one without an animator, one without an agent.
GameObject* Group(bool active = true) {
  Obj group("Group");
  if (!active) group.Inactive();
  // The order matters: the tests address these children by index, 0 for both parts, 1 for the
  // agent alone and 2 for the animator alone.
  group.With<game::DisableEnemies>().Children({
      Obj("Both").With<engine::Animator>().With<engine::NavMeshAgent>(),
      Obj("Agent Only").With<engine::NavMeshAgent>(),
      Obj("Animator Only").With<engine::Animator>(),
  });
  return group.Build();
}

// The component is dereferenced unchecked, so this is for children 0 and 2 only, and AgentOn for
// children 0 and 1.
bool AnimatorOn(GameObject* g, int i) {
  return g->transform()->GetChild(i)->gameObject()->GetComponent<engine::Animator>()->enabled();
}
bool AgentOn(GameObject* g, int i) {
  return g->transform()->GetChild(i)->gameObject()->GetComponent<engine::NavMeshAgent>()->enabled();
}

TEST(DisableEnemies, FreezesTheAnimatedChildrenAndGivesBackWhatItTook) {
  testing_support::TestWorld w;
  GameObject* group = Group();
  w.StepFrames(2);
  auto& freeze = *group->GetComponent<game::DisableEnemies>();
  EXPECT_EQ(game::DisableEnemies::Instance.get(), &freeze);

  freeze.EnableEnemiesFunc();  // nothing frozen yet: harmless
  EXPECT_TRUE(AnimatorOn(group, 0) && AgentOn(group, 0) && AgentOn(group, 1) && AnimatorOn(group, 2));

  // The animator decides whether a child is frozen at all. Child 1 has none and is passed over,
  // while child 2 is frozen although it has no agent to stop.
  freeze.DisableEnemiesFunc();
  EXPECT_FALSE(AnimatorOn(group, 0));
  EXPECT_FALSE(AgentOn(group, 0));
  EXPECT_TRUE(AgentOn(group, 1)) << "a child without an animator keeps its agent";
  EXPECT_FALSE(AnimatorOn(group, 2));

  freeze.EnableEnemiesFunc();
  EXPECT_TRUE(AnimatorOn(group, 0) && AgentOn(group, 0) && AgentOn(group, 1) && AnimatorOn(group, 2));
  EXPECT_FALSE(w.HasError(""));
}

// Instance is static and outlives a single test, so the null also shows that a group from an
// earlier world is not still held.
TEST(DisableEnemies, AGroupInactiveAtTheStartNeverBecomesTheInstance) {
  testing_support::TestWorld w;
  Group(false);
  w.StepFrames(3);
  EXPECT_EQ(game::DisableEnemies::Instance.get(), nullptr);
}

// A zero vector means "leave this part alone". The start pose is non-zero, so an untouched object
// can be told from one moved to zero: in NearZeroIsZero, applying the position would put it about
// 3.7 m from kStart, far beyond the 1e-4 tolerance.
TEST(ChangePositionAndRotationOfObj, HidesAndPlacesOnlyWhatItsValuesAsk) {
  const Vector3 kStart{1, 2, 3};
  const Vector3 kTurn{0, 45, 0};
  struct Case {
    const char* label;
    Vector3 position, rotation;
    Vector3 expectPosition, expectRotation;
  } cases[] = {
      {"Both", {4, 0, 5}, {0, 90, 0}, {4, 0, 5}, {0, 90, 0}},
      {"RotationOnly", {0, 0, 0}, {0, 90, 0}, kStart, {0, 90, 0}},
      {"PositionOnly", {4, 0, 5}, {0, 0, 0}, {4, 0, 5}, kTurn},
      {"NearZeroIsZero", {1e-6f, 0, 0}, {0, 0, 1e-6f}, kStart, kTurn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    GameObject* shown = Obj("Shown").Build();
    GameObject* obj = Obj("Obj").At(kStart).Build();
    obj->transform()->SetLocalEulerAngles(kTurn);
    // Bears the name of the field but is never handed over, so it would move only if the helper
    // looked objects up by name.
    GameObject* obj2 = Obj("Obj2").At(kStart).Build();
    Obj("Placer").With<game::ChangePositionAndRotationOfObj>([&](game::ChangePositionAndRotationOfObj& p) {
      // The null entry has to be skipped without an error.
      p.DisableObj = {shown, nullptr};
      p.Obj2 = obj;  // only the second slot set
      p.PositionOfObj2 = c.position;
      p.RotationOfObj2 = c.rotation;
    }).Build();
    // One frame is enough: hiding and placing both happen on the helper's first frame.
    w.StepFrames(1);
    EXPECT_FALSE(shown->activeSelf());
    const Vector3 p = obj->transform()->localPosition();
    const Vector3 r = obj->transform()->localEulerAngles();
    EXPECT_LT(engine::Distance(p, c.expectPosition), 1e-4f) << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(engine::Distance(r, c.expectRotation), 1e-3f) << r.x << " " << r.y << " " << r.z;
    EXPECT_LT(engine::Distance(obj2->transform()->localPosition(), kStart), 1e-4f) << "an object it was not given";
    EXPECT_FALSE(w.HasError(""));
  }
}

}  // namespace
