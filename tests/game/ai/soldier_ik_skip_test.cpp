// The shipped soldier holding its aim: once nothing changes, the inverse kinematics leaves the
// bones alone frame after frame; any change to what it depends on brings the pose back to work.
#include <gtest/gtest.h>

#include <functional>

#include "aiming_rig.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

class SoldierHoldingAim : public ::testing::TestWithParam<int> {
 public:
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
    soldier = engine::Instantiate(w.world().LoadPrefab("soldiers/EnemySoldier"));
    w.StepFrames(1);
    anim = soldier->GetComponent<engine::Animator>();
    stats = soldier->GetComponent<game::CharacterStats>();
    ik = soldier->GetComponent<game::AI::IKHandler>();
    soldier->AddComponent<aiming_rig::Stepper>()->stats = stats;
    stats->aim = true;
    stats->lookPosition = soldier->transform()->TransformPoint({1, 1.4f, 12});
    head = anim->GetBoneTransform(HumanBodyBones::Head);
    hand = anim->GetBoneTransform(HumanBodyBones::RightHand);
  }

  // Steps until the head has not been written for a few frames running; false if it never settles.
  bool Settle() {
    int still = 0;
    for (int frame = 0; frame < 1200 && still < 5; ++frame) {
      const std::uint64_t before = head->worldPoseVersion();
      w.StepFrames(1);
      still = head->worldPoseVersion() == before ? still + 1 : 0;
    }
    return still >= 5;
  }
  float HandOff() const { return engine::Distance(hand->position(), ik->rightHandIkTarget->position()); }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* soldier = nullptr;
  engine::Animator* anim = nullptr;
  game::CharacterStats* stats = nullptr;
  game::AI::IKHandler* ik = nullptr;
  Transform* head = nullptr;
  Transform* hand = nullptr;
};

struct Change {
  const char* name;
  std::function<void(SoldierHoldingAim&)> apply;
  bool headTurns;  // the look itself changes
};
const Change kChanges[] = {
    {"the look point moves", [](SoldierHoldingAim& f) {
       f.stats->lookPosition = f.soldier->transform()->TransformPoint({-4, 2.5f, 10});
     }, true},
    {"the soldier turns", [](SoldierHoldingAim& f) { f.soldier->transform()->Rotate({0, 25, 0}); }, false},
    {"the soldier is moved", [](SoldierHoldingAim& f) {
       f.soldier->transform()->SetPosition(f.soldier->transform()->position() + Vector3{0.5f, 0, 0.5f});
     }, false},
    // Nothing the goals hang on moves: only the bones' own pose tells the pass to run.
    {"the head is turned by someone else", [](SoldierHoldingAim& f) {
       f.head->SetLocalRotation(f.head->localRotation() * engine::Euler(0, 20, 0));
     }, false},
};

TEST_P(SoldierHoldingAim, AChangeAfterStillFramesMovesThePoseAgain) {
  const Change& change = kChanges[GetParam()];
  SCOPED_TRACE(change.name);
  ASSERT_TRUE(Settle()) << "a soldier holding still on a still point leaves its bones alone";
  ASSERT_EQ(ik->targetWeight, 1);
  const engine::Quaternion headBefore = head->rotation();
  ASSERT_LT(HandOff(), 0.005f);

  change.apply(*this);
  const std::uint64_t written = head->worldPoseVersion();
  w.StepFrames(1);
  EXPECT_NE(head->worldPoseVersion(), written) << "the pass ran again";
  w.StepFrames(30);
  EXPECT_LT(HandOff(), 0.005f) << "the hand is on the rifle again";
  if (change.headTurns) {
    EXPECT_LT(std::abs(glm::dot(head->rotation(), headBefore)), 0.9999f) << "the head turned to the new point";
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, SoldierHoldingAim, ::testing::Range(0, 4));

}  // namespace
