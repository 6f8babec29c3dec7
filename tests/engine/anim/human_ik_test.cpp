// Humanoid bones and the animator's inverse-kinematics pass: which components it calls, how the
// two-bone limbs reach their goals and bend toward their hints, and how far the look-at turns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;
using testing_support::Obj;

// Sets the goals its test asks for, and notes the layers it was called for.
class IKProbe : public engine::Behaviour {
 public:
  // Stays set until a test replaces it, so it runs again on every IK call of the frames that
  // follow. With kTwoIKLayers that is twice a frame.
  std::function<void(Animator&)> pose;
  // Grows across frames until a test clears it, so one vector shows both the order of the calls
  // and their number.
  std::vector<int> layers;
  void OnAnimatorIK(int layerIndex) override {
    layers.push_back(layerIndex);
    // An empty std::function throws when called, and SetUp leaves pose empty. The Animator is
    // taken from the same object, where MakeBody adds it before the probe.
    if (pose) pose(*GetComponent<Animator>());
  }
};

// Layers 0 and 2 ask for the pass and layer 1 does not. The gap tells a real layer index (0, 2)
// from a mere running count of passes (0, 1).
const char* kTwoIKLayers = R"({ "layers": [
  { "name": "Base Layer", "ikPass": true, "states": [ { "name": "Idle", "loop": true } ] },
  { "name": "Face", "states": [ { "name": "Still", "loop": true } ] },
  { "name": "Arms", "ikPass": true, "states": [ { "name": "Hold", "loop": true } ] } ] })";

const char* kNoIKLayer = R"({ "layers": [ { "states": [ { "name": "Idle", "loop": true } ] } ] })";

// One millimetre, as positions are in metres.
constexpr float kMm = 0.001f;

// Positions are local to the parent, so the sideways offsets add up: with x = 0.1 the shoulder
// sits at 0.05 and the upper arm at 0.15 from the chest's middle. The names must match the bone
// names, since the lookup goes by them.
Obj Arm(const std::string& side, float x) {
  return Obj(side + "Shoulder").At({x * 0.5f, 0.1f, 0}).Children({
      Obj(side + "UpperArm").At({x, 0, 0}).Children({
          Obj(side + "LowerArm").At({0, -0.3f, 0}).Children({Obj(side + "Hand").At({0, -0.25f, 0})})})});
}

// The three drops add up to 0.95 m, which puts the foot 0.05 m above the ground when the hips
// stand at 1 m.
Obj Leg(const std::string& side, float x) {
  return Obj(side + "UpperLeg").At({x, -0.05f, 0}).Children({
      Obj(side + "LowerLeg").At({0, -0.45f, 0}).Children({Obj(side + "Foot").At({0, -0.45f, 0})})});
}

class HumanIKTest : public ::testing::Test {
 protected:
  // A character facing +Z: arms hanging (upper 0.3 m, lower 0.25 m), and a weapon target named
  // like a hand that sits before the skeleton in child order.
  void SetUp() override { body = MakeBody("Body", kTwoIKLayers); }

  // Writes the controller file first because the load below reads it by the same name. Each call
  // also points probe and anim at the new body, so Bone and ReachRight then act on that one, while
  // the member body is set by SetUp alone.
  GameObject* MakeBody(const std::string& name, const char* controller) {
    w.WriteFile("anim/" + name + ".controller.json", controller);
    GameObject* go = Obj(name).Children({
        Obj("Rifle").At({0.2f, 1.3f, 0.4f}).Children({Obj("RightHand")}),
        Obj("Hips").At({0, 1, 0}).Children({
            Leg("Left", -0.1f), Leg("Right", 0.1f),
            Obj("Spine").At({0, 0.1f, 0}).Children({
                Obj("Chest").At({0, 0.15f, 0}).Children({
                    Arm("Left", -0.1f), Arm("Right", 0.1f),
                    Obj("Neck").At({0, 0.2f, 0}).Children({Obj("Head").At({0, 0.1f, 0})})})})})})
        .Build();
    Animator* a = go->AddComponent<Animator>();
    a->controller = engine::Assets::Load<engine::AnimatorController>("anim/" + name);
    probe = go->AddComponent<IKProbe>();
    anim = a;
    return go;
  }

  Transform* Bone(HumanBodyBones b) { return anim->GetBoneTransform(b); }

  // One frame with the right hand sent toward `goal`.
  void ReachRight(Vector3 goal, float weight, Vector3 hint = {}, float hintWeight = 0) {
    // Captures by value: the probe keeps the lambda after this function returns, and later frames
    // run it with the same goal.
    probe->pose = [=](Animator& a) {
      a.SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
      a.SetIKPosition(AvatarIKGoal::RightHand, goal);
      a.SetIKHintPositionWeight(AvatarIKHint::RightElbow, hintWeight);
      a.SetIKHintPosition(AvatarIKHint::RightElbow, hint);
    };
    w.StepFrames(1);
  }

  // Built before SetUp runs, so the world exists when MakeBody writes files and builds objects.
  // The pointers below are borrowed; the fixture deletes none of them.
  testing_support::TestWorld w;
  GameObject* body = nullptr;
  Animator* anim = nullptr;
  IKProbe* probe = nullptr;
};

TEST_F(HumanIKTest, BonesAreFoundByNameBelowTheHips) {
  Transform* hand = Bone(HumanBodyBones::RightHand);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->parent()->gameObject()->GetName(), "RightLowerArm") << "the rifle's target is no hand";
  EXPECT_EQ(Bone(HumanBodyBones::Head)->gameObject()->GetName(), "Head");
  // The rig has no jaw, and LastBone names no bone, so both lookups answer null.
  EXPECT_EQ(Bone(HumanBodyBones::Jaw), nullptr);
  EXPECT_EQ(Bone(HumanBodyBones::LastBone), nullptr);
  EXPECT_TRUE(anim->isHuman());

  // A rig without legs is no humanoid, though its arms are still found.
  w.WriteFile("anim/Torso.controller.json", kNoIKLayer);
  GameObject* torso = Obj("Torso").Children({Obj("Hips").Children({Obj("Spine").Children({Arm("Left", -0.1f)})})}).Build();
  // Gets no controller, so both answers below come from the bone hierarchy alone.
  Animator* t = torso->AddComponent<Animator>();
  EXPECT_FALSE(t->isHuman());
  EXPECT_NE(t->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
}

TEST_F(HumanIKTest, TheHookRunsOncePerIKLayerOnEnabledComponentsOnly) {
  w.StepFrames(2);
  // Two frames, each calling layer 0 and then layer 2.
  EXPECT_EQ(probe->layers, (std::vector<int>{0, 2, 0, 2}));

  probe->SetEnabled(false);
  probe->layers.clear();
  w.StepFrames(1);
  EXPECT_TRUE(probe->layers.empty());

  // From here probe is the new body's enabled one, so an empty list is due to the controller and
  // not to the disabling above.
  GameObject* plain = MakeBody("Plain", kNoIKLayer);
  (void)plain;
  w.StepFrames(2);
  EXPECT_TRUE(probe->layers.empty()) << "a controller without an IK layer never calls the hook";
}

TEST_F(HumanIKTest, GoalsSetOutsideThePassAreIgnored) {
  // Read before any frame, so this is the hand's place as built: (0.15, 0.8, 0).
  const Vector3 rest = Bone(HumanBodyBones::RightHand)->position();
  anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
  anim->SetIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.4f, 0.3f});
  w.StepFrames(1);
  EXPECT_LT(engine::Distance(Bone(HumanBodyBones::RightHand)->position(), rest), 1e-5f);
  // The weight of 1 set above is gone after the frame, so a goal has to be set anew in each pass.
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

TEST_F(HumanIKTest, TheHandReachesWhatItCanAndPointsAtWhatItCannot) {
  const Vector3 shoulder = Bone(HumanBodyBones::RightUpperArm)->position();
  const Vector3 restHand = Bone(HumanBodyBones::RightHand)->position();
  // Upper arm plus lower arm, 0.3 + 0.25: the farthest the hand can get from the shoulder joint.
  constexpr float kArm = 0.55f;

  // Reachable: within a millimetre, and the bones keep their lengths.
  const Vector3 near{0.35f, 1.45f, 0.35f};
  // The shoulder joint is at (0.15, 1.35, 0), so the goal is (0.2, 0.1, 0.35) away, about 0.42 m
  // and within the arm's 0.55 m.
  ReachRight(near, 1);
  Transform* hand = Bone(HumanBodyBones::RightHand);
  EXPECT_LT(engine::Distance(hand->position(), near), kMm);
  EXPECT_NEAR(engine::Distance(Bone(HumanBodyBones::RightLowerArm)->position(), shoulder), 0.3f, 1e-4f);
  EXPECT_NEAR(engine::Distance(hand->position(), Bone(HumanBodyBones::RightLowerArm)->position()), 0.25f, 1e-4f);

  // Out of reach: the arm straight, pointing at the goal.
  const Vector3 far{1.5f, 1.6f, 2.0f};
  ReachRight(far, 1);
  const Vector3 dir = engine::Normalized(far - shoulder);
  // The goal is about 2.43 m off, so the hand stops at full arm length on the line toward it, with
  // the elbow 0.3 m along that line.
  EXPECT_LT(engine::Distance(hand->position(), shoulder + dir * kArm), kMm);
  EXPECT_LT(engine::Distance(Bone(HumanBodyBones::RightLowerArm)->position(), shoulder + dir * 0.3f), kMm);

  // Half the weight: half way from where the pose holds the hand to the goal.
  ReachRight(near, 0.5f);
  // Between (0.15, 0.8, 0) and (0.35, 1.45, 0.35) lies (0.25, 1.125, 0.175). The blend starts from
  // the rest pose, not from where the last frame's reach left the hand.
  EXPECT_LT(engine::Distance(hand->position(), (restHand + near) * 0.5f), kMm);

  // No weight: the pose the clips left, exactly.
  ReachRight(near, 0);
  EXPECT_LT(engine::Distance(hand->position(), restHand), 1e-5f);
}

TEST_F(HumanIKTest, TheSameGoalIsReachedAgainAfterTheBodyOrABoneMoved) {
  const Vector3 goal{0.35f, 1.45f, 0.35f};
  Transform* hand = Bone(HumanBodyBones::RightHand);
  ReachRight(goal, 1);
  ASSERT_LT(engine::Distance(hand->position(), goal), kMm);
  struct Case {
    const char* name;
    std::function<void()> move;
  };
  // The moves add up, as nothing is put back between cases. After the turn and the step the goal
  // is still about 0.49 m from the shoulder joint, within the arm's 0.55 m.
  for (const Case& c : {Case{"the body turns", [&] { body->transform()->SetEulerAngles({0, 20, 0}); }},
                        Case{"the body steps", [&] { body->transform()->SetPosition({0.05f, 0, -0.05f}); }},
                        Case{"a clip bends the chest", [&] {
                               // Written straight to the bone, in place of a clip.
                               Bone(HumanBodyBones::Chest)->SetLocalEulerAngles({10, 0, 0});
                             }}}) {
    SCOPED_TRACE(c.name);
    c.move();
    ReachRight(goal, 1);
    EXPECT_LT(engine::Distance(hand->position(), goal), kMm);
  }
}

TEST_F(HumanIKTest, TheHintChoosesTheElbowSide) {
  const Vector3 goal{0.2f, 1.35f, 0.4f};  // straight ahead of the shoulder, within reach
  struct Case {
    const char* name;
    Vector3 hint;
    float side;  // sign of the elbow's x against the shoulder
  };
  for (const Case& c : {Case{"out", {1.0f, 1.0f, 0.2f}, 1}, Case{"in", {-1.0f, 1.0f, 0.2f}, -1}}) {
    SCOPED_TRACE(c.name);
    ReachRight(goal, 1, c.hint, 1);
    const Vector3 shoulder = Bone(HumanBodyBones::RightUpperArm)->position();
    const Vector3 elbow = Bone(HumanBodyBones::RightLowerArm)->position();
    EXPECT_LT(engine::Distance(Bone(HumanBodyBones::RightHand)->position(), goal), kMm);
    // Multiplying by the side lets one check serve both cases. With sides of 0.3, 0.25 and about
    // 0.40 m the elbow stands some 0.19 m off the line from shoulder to goal, well beyond the 0.05
    // m asked for.
    EXPECT_GT((elbow.x - shoulder.x) * c.side, 0.05f);
  }
}

TEST_F(HumanIKTest, TheRotationWeightTurnsTheHand) {
  const engine::Quaternion grip = engine::Euler(0, 90, 30);
  // Sets no position goal, so the turn is tested on its own.
  probe->pose = [&](Animator& a) {
    a.SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
    a.SetIKRotation(AvatarIKGoal::LeftHand, grip);
  };
  w.StepFrames(1);
  EXPECT_LT(engine::Angle(Bone(HumanBodyBones::LeftHand)->rotation(), grip), 0.1f);
}

TEST_F(HumanIKTest, TheLookTurnsTheHeadWithinTheClampAndNeverPilesUp) {
  const Vector3 facing{0, 0, 1};
  struct Case {
    const char* name;
    float yaw;          // of the look point around the head, degrees
    float clamp;
    float weight;
    float expectYaw;    // of the head's facing afterwards
  };
  // The clamped results fit a limit of 180 - 90 * clamp degrees: 90 at clamp 1 and 135 at 0.5,
  // both below the 150 asked for. At 30 degrees the clamp plays no part, and half the weight gives
  // 15.
  for (const Case& c : {Case{"ahead-right", 30, 0.5f, 1, 30}, Case{"half weight", 30, 0.5f, 0.5f, 15},
                        Case{"behind, clamp 1", 150, 1, 1, 90}, Case{"behind, clamp 0.5", 150, 0.5f, 1, 135}}) {
    SCOPED_TRACE(c.name);
    const Vector3 head = Bone(HumanBodyBones::Head)->position();
    // Twenty metres away, so a small shift of the head hardly changes the direction: 1 cm is about
    // 0.03 degrees.
    const Vector3 point = head + engine::Euler(0, c.yaw, 0) * facing * 20.0f;
    probe->pose = [&](Animator& a) {
      a.SetLookAtWeight(c.weight, 0.6f, 1, 0, c.clamp);
      a.SetLookAtPosition(point);
    };
    w.StepFrames(3);  // every pass starts from the pose without the last one's turn
    EXPECT_NEAR(engine::AngleBetween(facing, Bone(HumanBodyBones::Head)->forward()), c.expectYaw, 2.0f);
    EXPECT_GT(engine::AngleBetween(facing, Bone(HumanBodyBones::Spine)->forward()), 1.0f) << "the body shares the turn";
  }
  // The last lambda refers to the loop's own variables, which are gone by now, so it must be
  // dropped before the next frame. That frame then shows the head back at its rest facing.
  probe->pose = nullptr;
  w.StepFrames(1);
  EXPECT_LT(engine::AngleBetween(facing, Bone(HumanBodyBones::Head)->forward()), 1e-3f);
}

}  // namespace
