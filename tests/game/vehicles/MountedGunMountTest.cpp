// The mounted gun's mount (rest pose, aim limits), the gunner's hand and look targets and its
// turning layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/MountedGunRig.h"
#include "game/vehicles/gun/IKControlS.h"
#include "game/vehicles/gun/MachineGunCharacterAnimationHandling.h"
#include "game/vehicles/gun/TurretRotation.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Turrets::TurretRotation;
using testing_support::Obj;

// The single angle in degrees between a rotation and an Euler pose. Comparing whole rotations
// keeps the checks independent of which Euler triple describes the same pose.
float Off(const engine::Quaternion& q, const Vector3& euler) { return engine::Angle(q, engine::Euler(euler)); }

// The gunner is a sibling of the base, not a child, so the base's yaw does not carry it along and
// its own turn can be measured separately. With every part at the origin and unrotated, local
// angles here equal world angles.
struct Mount {
  // A quarter second per frame. Every per-frame angle below depends on it: 30 degrees a second
  // gives 7.5 degrees a frame.
  testing_support::TestWorld w{0.25f};
  GameObject* root = nullptr;
  TurretRotation* mount = nullptr;
  engine::Transform* base = nullptr;
  engine::Transform* barrels = nullptr;
  engine::Transform* gunner = nullptr;

  Mount() {
    w.world().CreateScene("gun");
    root = Obj("MG").Children({Obj("Base").Children({Obj("Barrels")}), Obj("Gunner")}).Build();
    base = root->transform()->Find("Base");
    barrels = root->transform()->Find("Base/Barrels");
    gunner = root->transform()->Find("Gunner");
    mount = root->AddComponent<TurretRotation>();
    mount->turretBase = base;
    mount->turretBarrels = barrels;
    mount->Player = gunner;
  }
};

TEST(MountedGunMount, ManningTheGunTakesTheFirstPersonPlayerOutOfPlay) {
  Mount m;
  GameObject* player = Obj("FPS Player").Inactive().With<game::FPSPlayer>().Build();
  game::FPSPlayer::Instance = player->GetComponent<game::FPSPlayer>();
  m.w.StepFrames(1);
  EXPECT_FALSE(game::FPSPlayer::Instance);
  EXPECT_FALSE(m.mount->aiming);
  EXPECT_LT(engine::Distance(m.mount->aimPoint, Vector3{0, 0, 100}), 1e-3f) << "100 ahead of the mount";
}

// Rest: the base back at turnRate, the barrels at twice that; at rest only when both are home.
TEST(MountedGunMount, TheMountReturnsToRestAtItsRates) {
  for (bool withBarrels : {true, false}) {
    SCOPED_TRACE(withBarrels ? "base and barrels" : "base only");
    Mount m;
    // Clears only the mount's reference. The barrels object stays in the scene, pitched by -40,
    // but the mount can no longer drive it.
    if (!withBarrels) m.mount->turretBarrels = nullptr;
    m.base->SetLocalRotation(engine::Euler(0, 90, 0));
    m.barrels->SetLocalRotation(engine::Euler(-40, 0, 0));
    // Four frames bring the base from 90 to 60. The barrels could cover 60 degrees in that time,
    // so their 40 are done by the third frame and they must stop at zero without overshooting.
    m.w.StepFrames(4);  // 7.5 degrees a frame for the base, 15 for the barrels
    EXPECT_NEAR(Off(m.base->localRotation(), {0, 60, 0}), 0, 0.05f);
    if (withBarrels) {
      EXPECT_NEAR(Off(m.barrels->localRotation(), {0, 0, 0}), 0, 0.05f);
    }
    EXPECT_FALSE(m.mount->atRest);
    // Eight more frames at 7.5 degrees are exactly the 60 left for the base.
    m.w.StepFrames(8);
    EXPECT_NEAR(Off(m.base->localRotation(), {0, 0, 0}), 0, 0.05f);
    // Without barrels the mount does not report rest even though its base is home, while Idle() is
    // true in both cases.
    EXPECT_EQ(m.mount->atRest, withBarrels);
    EXPECT_EQ(m.mount->AtRest(), withBarrels);
    EXPECT_TRUE(m.mount->Idle());
  }
}

// Aiming: the base yaws within its traverse, the barrels pitch within elevation and depression.
TEST(MountedGunMount, AnAimPointIsFollowedWithinTheLimits) {
  struct Case {
    const char* name;
    Vector3 aim;
    bool limit;
    Vector3 baseEuler, barrelEuler;
  };
  // The height that, 10 units ahead, lies 80 degrees above the horizon: about 56.7. That is past
  // the elevation limit, so the barrels have to stop at 60. Pitching up is a negative x angle.
  const float up80 = 10 * std::tan(80 * 3.14159265f / 180);
  // About -5.8, which is 30 degrees below the horizon and well past the 5 of depression allowed.
  const float down30 = -10 * std::tan(30 * 3.14159265f / 180);
  const Case cases[] = {
      {"right, free", {10, 0, 0}, false, {0, 90, 0}, {0, 0, 0}},
      {"right, 60 of traverse", {10, 0, 0}, true, {0, 60, 0}, {0, 0, 0}},
      {"left, 45 of traverse", {-10, 0, 0}, true, {0, -45, 0}, {0, 0, 0}},
      {"high above: 60 of elevation", {0, up80, 10}, false, {0, 0, 0}, {-60, 0, 0}},
      {"low below: 5 of depression", {0, down30, 10}, false, {0, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mount m;
    m.mount->limitTraverse = c.limit;
    // Set in every case but it matters only when the traverse is limited. It differs from the 60
    // on the right, so swapped sides would show up.
    m.mount->leftTraverse = 45;
    // One frame passes while still idle, so the next one measures a single step of turning from
    // the rest pose.
    m.w.StepFrames(1);
    m.mount->SetIdle(false);
    m.mount->SetAimpoint(c.aim);
    EXPECT_FALSE(m.mount->Idle());
    m.w.StepFrames(1);
    // An upper bound rather than an exact step, because the cases that aim straight ahead do not
    // yaw at all.
    EXPECT_LE(Off(m.base->localRotation(), {0, 0, 0}), 7.5f + 1e-3f) << "turnRate a second";
    // 30 / 1.1 is about 27.3 degrees a second, so at most about 6.8 in this frame against 7.5 for
    // the base.
    EXPECT_LE(Off(m.gunner->localRotation(), {0, 0, 0}), 30 / 1.1f * 0.25f + 1e-3f) << "the gunner a little slower";
    // Fifteen seconds. The slowest turn, the gunner's 90 degrees, needs 14 frames, so everything
    // has settled on its target or its limit.
    m.w.StepFrames(60);
    EXPECT_NEAR(Off(m.base->localRotation(), c.baseEuler), 0, 0.05f);
    EXPECT_NEAR(Off(m.gunner->localRotation(), c.baseEuler), 0, 0.05f);
    EXPECT_NEAR(Off(m.barrels->localRotation(), c.barrelEuler), 0, 0.05f);
    EXPECT_FALSE(m.mount->atRest);
  }
}

TEST(MountedGunMount, GoingIdleReturnsToRest) {
  Mount m;
  m.w.StepFrames(1);
  m.mount->SetIdle(false);
  m.mount->SetAimpoint({10, 0, 0});
  // The 90 degree turn takes 12 frames at 7.5 each, and the same holds for the way back, so 20
  // leave a margin.
  m.w.StepFrames(20);
  EXPECT_NEAR(Off(m.base->localRotation(), {0, 90, 0}), 0, 0.05f);
  m.mount->SetIdle(true);
  m.w.StepFrames(20);
  EXPECT_TRUE(m.mount->atRest);
  EXPECT_NEAR(Off(m.base->localRotation(), {0, 0, 0}), 0, 0.05f);
}

// Records what the gunner's IK pass set, from inside the pass.
struct IKProbe : engine::Behaviour {
  // Starting at -1 tells a pass that never ran apart from one that set a weight of 0.
  float rightPos = -1, rightRot = -1, leftPos = -1;
  Vector3 right{0, 0, 0};
  void OnAnimatorIK(int) override {
    auto* a = GetComponent<engine::Animator>();
    rightPos = a->GetIKPositionWeight(engine::AvatarIKGoal::RightHand);
    rightRot = a->GetIKRotationWeight(engine::AvatarIKGoal::RightHand);
    leftPos = a->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand);
    right = a->GetIKPosition(engine::AvatarIKGoal::RightHand);
  }
};

TEST(MountedGunGunner, TheHandsAndHeadGoToTheirTargetsWhileIKIsOn) {
  struct Case {
    bool active, targets;
    float weight, look;
  };
  // Being active is not enough: without targets the weights must be 0 as well.
  const Case cases[] = {{true, true, 1, 1}, {false, true, 0, 0}, {true, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.active ? "on" : "off") + (c.targets ? ", targets" : ", none"));
    testing_support::TestWorld w;
    w.world().CreateScene("gun");
    // The second argument turns on the IK pass for the layer. Without it OnAnimatorIK is not
    // called and the probe keeps its -1 values.
    auto controller = gun_rig::Controller({{"Sit"}}, true);
    GameObject* handles = Obj("Handles").Children({Obj("R").At({0.3f, 1, 1}), Obj("L").At({-0.3f, 1, 1}),
                                                   Obj("Look").At({0, 2, 20})})
                              .Build();
    GameObject* gunner = Obj("Gunner").Build();
    auto* anim = gunner->AddComponent<engine::Animator>();
    anim->controller = controller.get();
    auto* ik = gunner->AddComponent<game::IKControlS>();
    auto* probe = gunner->AddComponent<IKProbe>();
    ik->ikActive = c.active;
    if (c.targets) {
      ik->rightHandObj = handles->transform()->Find("R");
      ik->leftHandObj = handles->transform()->Find("L");
      ik->lookObj = handles->transform()->Find("Look");
    }
    w.StepFrames(2);
    EXPECT_EQ(game::IKControlS::Instance.get(), ik);
    EXPECT_EQ(ik->animator.get(), anim);
    EXPECT_EQ(probe->rightPos, c.weight);
    EXPECT_EQ(probe->rightRot, c.weight);
    EXPECT_EQ(probe->leftPos, c.weight);
    EXPECT_EQ(anim->lookAt().weight, c.look);
    if (c.weight > 0) {
      EXPECT_LT(engine::Distance(probe->right, Vector3{0.3f, 1, 1}), 1e-4f);
      EXPECT_LT(engine::Distance(anim->lookAt().position, Vector3{0, 2, 20}), 1e-4f);
    }
  }
}

// The turning layer comes on once the camera aims more than 15 degrees off the gunner's facing.
TEST(MountedGunGunner, TheTurnLayerFollowsTheCameraAngle) {
  struct Case {
    float cameraYaw;
    float angle;  // from the gunner five units behind the camera
    float weight;
  };
  // The camera at the origin looks at a point 100 units along its view, and the gunner stands 5
  // units further back, so the angle it sees is smaller than the camera's yaw: 10 degrees become
  // about 9.5, below the 15 degree threshold.
  const float a10 = std::atan2(100 * std::sin(0.17453293f), 5 + 100 * std::cos(0.17453293f)) * 57.29578f;
  // Likewise 40 degrees become about 38.2, above the threshold.
  const float a40 = std::atan2(100 * std::sin(0.6981317f), 5 + 100 * std::cos(0.6981317f)) * 57.29578f;
  // Yaw -40 expects the same positive angle as 40: the angle is unsigned, so a turn to either side
  // raises the layer.
  const Case cases[] = {{0, 0, 0}, {10, a10, 0}, {40, a40, 1}, {-40, a40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("camera yaw " + std::to_string(c.cameraYaw));
    testing_support::TestWorld w;
    w.world().CreateScene("gun");
    GameObject* cam = Obj("GunCam").Tag("MainCamera").With<engine::Camera>().Build();
    cam->transform()->SetRotation(engine::Euler(0, c.cameraYaw, 0));
    // Two layers, because the weight under test is that of layer 1; layer 0 is the base layer.
    auto controller = gun_rig::Controller({{"Sit"}, {"Turn"}});
    GameObject* gunner = Obj("Gunner").At({0, 0, -5}).Build();
    auto* anim = gunner->AddComponent<engine::Animator>();
    anim->controller = controller.get();
    gunner->AddComponent<game::MachineGunCharacterAnimationHandling>();
    w.StepFrames(1);
    EXPECT_NEAR(game::MachineGunCharacterAnimationHandling::angle, c.angle, 0.05f);
    // Checked exactly after a single frame, so the layer has to switch fully between 0 and 1
    // rather than blend over time.
    EXPECT_EQ(anim->GetLayerWeight(1), c.weight);
  }
}

}  // namespace
