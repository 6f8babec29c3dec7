// The camera rig. On the shipped rig with the real walker: follow and snap after a teleport, the
// bob and the eye height following the walker, the landing dip and weapon lowering, the strafe and
// lean roll. On the small rig, whose walker fields are the test's: the roll factors, the angle
// clamp and the third-person line of sight and timed return.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerCharacter.h"
#include "engine/input/Input.h"
#include "game/player/player_rig.h"
#include "game/weapons/placed_rig.h"
#include "support/TempPrefs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_rig::BuildRig;
using testing_rig::Rig;

TEST(CameraControlClampAngle, KeepsTheSignOfTheRemainderThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  const std::vector<Case> cases = {
      {725, -25, 85, 5},   {-400, -25, 85, -25}, {100, -25, 85, 85},  {-370, -360, 360, -10},
      {359, -360, 360, 359}, {-20, -25, 85, -20}, {360, -85, 85, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
  }
}

class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    r = BuildRig();
    r.walker->camDampSpeed = 0.1f;
    w.StepSeconds(1.5f);  // past the first second's fast roll return and the settling of the follow
  }
  Vector3 Camera() const { return r.camera->transform()->position(); }
  void MoveBody(const Vector3& p) { r.body->transform()->SetPosition(p); }

  testing_support::TestWorld w;
  Rig r;
};

// The shipped rig on a floor, ticked by its dispatchers: the camera rig follows the real walker.
class ShippedCameraRig : public ::testing::Test, protected ShippedRigParts {
 protected:
  void SetUp() override {
    GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    FindParts(*rig);
    w.StepSeconds(1.5f);  // past the first second's fast roll return and the settling of the follow
  }
  Vector3 Camera() const { return camera->transform()->position(); }
  Vector3 Body() const { return body->transform()->position(); }
  float Eye() const { return Camera().y - Body().y; }
  void MoveBody(const Vector3& p) { body->transform()->SetPosition(p); }
  engine::InputSystem& In() { return w.world().GetSystem<engine::InputSystem>(); }
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += w.dt()) {
      w.StepFrames(1);
      if (done()) return true;
    }
    return false;
  }

  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
};

TEST_F(ShippedCameraRig, FollowsTheBodyWithLagButSnapsForThreeQuartersOfASecondAfterATeleport) {
  // Settled: the eye sits the walker's camera height above the body.
  EXPECT_NEAR(Camera().x, Body().x, 1e-3f);
  EXPECT_NEAR(Eye(), walker->midPos, 1e-3f);

  MoveBody({2, Body().y, 0});
  w.StepFrames(1);
  EXPECT_GT(Camera().x, 0.1f);
  EXPECT_LT(Camera().x, 1.5f);  // lagging behind
  w.StepSeconds(1);
  EXPECT_NEAR(Camera().x, 2, 1e-2f);

  mover->MovePlayer({10, 1, 5}, 90, -1);
  EXPECT_NEAR(Body().x, 10, 1e-5f);
  w.StepFrames(1);
  EXPECT_NEAR(Camera().x, Body().x, 1e-3f);
  EXPECT_NEAR(Camera().z, Body().z, 1e-3f);
  // Still inside the window: a further move is followed without lag.
  w.StepSeconds(0.4f);
  MoveBody({12, Body().y, 5});
  w.StepFrames(1);
  EXPECT_NEAR(Camera().x, Body().x, 1e-3f);
  // After the window the lag is back.
  w.StepSeconds(0.5f);
  MoveBody({14, Body().y, 5});
  w.StepFrames(1);
  EXPECT_LT(Camera().x, 13.9f);
}

TEST_F(ShippedCameraRig, EyeHeightAndBobFollowTheWalker) {
  // Crouching lowers the eye smoothly, not in one frame.
  input->crouchHold = true;
  w.StepFrames(1);
  input->crouchHold = false;
  ASSERT_TRUE(walker->crouched);
  w.StepFrames(1);  // the camera rig ticks before the walker: it sees the crouch a frame later
  EXPECT_LT(Eye(), 0.9f);
  EXPECT_GT(Eye(), 0.5f);
  w.StepSeconds(1);
  EXPECT_NEAR(Eye(), walker->crouchingCamHeight, 1e-3f);

  // The animated bob moves the eye along the body's right and up, scaled by the sights' amounts
  // (for the crouching pose, reached over a moment).
  look->rotationX = 90;  // the body turns with the view: right is world -Z
  sights->crouchPositionBob = {2, 0.5f};
  anims->camPosAnim = {0.1f, 0.2f, 0};
  w.StepSeconds(1);
  EXPECT_NEAR(Camera().z - Body().z, -0.2f, 1e-3f);
  EXPECT_NEAR(Eye(), walker->crouchingCamHeight + 0.1f, 1e-3f);
}

TEST_F(ShippedCameraRig, LandingDipsDownThenUpAndLowersTheWeapon) {
  // A jump disarms the dip; landing arms it.
  In().SetButton("Jump", true);
  w.StepFrames(1);
  In().SetButton("Jump", false);
  ASSERT_TRUE(RunUntil([&] { return walker->jumping; }, 0.5f));
  w.StepSeconds(0.4f);
  EXPECT_FALSE(rigControl->landState);
  ASSERT_TRUE(RunUntil([&] { return !walker->jumping; }, 2));

  std::vector<float> trace;
  for (int i = 0; i < 30; ++i) {
    w.StepFrames(1);
    trace.push_back(rigControl->landValue);
    EXPECT_FLOAT_EQ(sights->jumpAmt, rigControl->landValue * 0.3f) << i;
  }
  // Down at landAmt per second for half of landTime, back up for the other half, then 0.
  const float dt = w.dt();
  float lowest = 0;
  int lowestAt = 0;
  for (int i = 0; i < static_cast<int>(trace.size()); ++i)
    if (trace[i] < lowest) lowest = trace[i], lowestAt = i;
  EXPECT_NEAR(lowest, -0.175f, dt + 1e-4f);
  EXPECT_NEAR(lowestAt * dt, 0.175f, 2 * dt);
  EXPECT_LT(trace[3], trace[2]);
  EXPECT_GT(trace[lowestAt + 3], trace[lowestAt + 2]);
  EXPECT_FLOAT_EQ(trace.back(), 0);

  // Zoomed, the weapon is lowered by a third as much: a 3 m drop with the sights up.
  sights->zoomMode = Ironsights::zoomType::hold;
  In().SetButton("Zoom", true);
  w.StepSeconds(0.5f);
  ASSERT_TRUE(player->zoomed);
  MoveBody(Body() + Vector3{0, 3, 0});
  ASSERT_TRUE(RunUntil([&] { return walker->fallingDistance > 1.25f; }, 2));
  ASSERT_TRUE(RunUntil([&] { return walker->fallingDistance < 1.25f; }, 2));
  w.StepFrames(5);
  EXPECT_TRUE(player->zoomed);
  EXPECT_LT(rigControl->landValue, 0);
  EXPECT_FLOAT_EQ(sights->jumpAmt, rigControl->landValue * 0.1f);
}

TEST_F(ShippedCameraRig, ShortDropsDoNotDipAndATeleportKeepsTheWeaponUp) {
  MoveBody(Body() + Vector3{0, 1, 0});  // a drop of a metre: below 1.25 it still counts as on the ground
  float lowest = 0;
  for (int i = 0; i < 60; ++i) {
    w.StepFrames(1);
    lowest = std::min(lowest, rigControl->landValue);
  }
  EXPECT_NEAR(Body().y, 1, 0.05f) << "it fell the metre";
  EXPECT_FLOAT_EQ(lowest, 0);

  In().SetButton("Jump", true);
  w.StepFrames(1);
  In().SetButton("Jump", false);
  ASSERT_TRUE(RunUntil([&] { return walker->jumping; }, 0.5f));
  w.StepSeconds(0.4f);
  ASSERT_TRUE(walker->jumping);
  mover->MovePlayer({0, 1, 0}, 0, 0);
  EXPECT_FALSE(walker->jumping);
  w.StepFrames(5);
  EXPECT_LT(rigControl->landValue, 0);
  EXPECT_FLOAT_EQ(sights->jumpAmt, 0);
}

TEST_F(ShippedCameraRig, StrafingAndLeaningRollTheViewAndTheRollReturns) {
  In().SetButton("Right", true);
  w.StepSeconds(0.3f);
  ASSERT_FLOAT_EQ(walker->inputX, 1);
  const float strafeRoll = camera->transform()->localEulerAngles().z;
  EXPECT_GT(strafeRoll, 180);  // rolled the negative way
  EXPECT_LT(strafeRoll, 359.5f);
  In().SetButton("Right", false);
  w.StepSeconds(2);
  const float settled = camera->transform()->localEulerAngles().z;
  EXPECT_TRUE(settled < 0.05f || settled > 359.95f) << settled;

  input->leanLeftHold = true;  // leaning left rolls the other way
  w.StepSeconds(0.3f);
  ASSERT_FLOAT_EQ(walker->leanAmt, -0.75f);
  const float leanRoll = camera->transform()->localEulerAngles().z;
  EXPECT_GT(leanRoll, 0.05f);
  EXPECT_LT(leanRoll, 180);
}

TEST_F(CameraRig, RollFactorsBySprintWaterAndTimeScale) {
  r.driver->tickPlayer = false;  // the player would ease the time scale back to 1
  r.sights->sprintStrafeRoll = 2;
  r.sights->walkStrafeRoll = 1;
  r.sights->lookRoll = 3;
  r.sights->btLookRoll = 5;
  r.sights->swimLookRoll = 7;
  struct Case {
    bool sprint, underwater;
    float timeScale, rollAmt, lookRollAmt;
  };
  const std::vector<Case> cases = {
      {true, false, 1, 2, 0},       {true, false, 0.5f, 2, -2500}, {false, false, 1, 1, -300},
      {false, false, 0.2f, 1, -2000}, {false, true, 1, 1, -700},   {false, true, 0.5f, 1, -700},
      {true, true, 0.5f, 2, -2500},
  };
  for (const Case& c : cases) {
    r.walker->sprintActive = c.sprint;
    r.rigControl->viewUnderwater = c.underwater;
    w.SetTimeScale(c.timeScale);
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.rigControl->rollAmt, c.rollAmt) << c.sprint << c.underwater << c.timeScale;
    EXPECT_NEAR(r.rigControl->lookRollAmt, c.lookRollAmt, 1e-2f) << c.sprint << c.underwater << c.timeScale;
  }
}

TEST_F(CameraRig, LineOfSightIgnoresUsableAndNoHitMarkObjects) {
  r.rigControl->zoomDistance = 5;
  r.rigControl->clipMask = ~0;
  GameObject* wall = testing_support::Obj("Wall").At({0, 10, -3.5f}).With<engine::BoxCollider>().Build();
  engine::Physics::SyncTransforms();
  const Vector3 from{0, 10, 0};
  // The sphere (radius 0.3) touches the wall's face at z = -3 after 2.7 m.
  EXPECT_NEAR(r.rigControl->AdjustLineOfSight(from, {0, 0, -1}), 2.7f - 5 - 0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(r.rigControl->AdjustLineOfSight(from, {0, 0, 1}), 0);
  for (const char* tag : {"Usable", "NoHitMark"}) {
    wall->tag = tag;
    EXPECT_FLOAT_EQ(r.rigControl->AdjustLineOfSight(from, {0, 0, -1}), 0) << tag;
  }
}

TEST_F(CameraRig, ATapOfTheToggleInThirdPersonReturnsToFirstPerson) {
  PlayerCharacter* body = testing_support::Obj("Body").With<PlayerCharacter>().Build()->GetComponent<PlayerCharacter>();
  r.rigControl->PlayerCharacterComponent = body;
  r.rigControl->thirdPersonActive = true;
  w.StepSeconds(1);
  EXPECT_TRUE(r.rigControl->tpState);
  EXPECT_TRUE(r.look->thirdPerson);
  EXPECT_FALSE(r.rigControl->GunSwayComponent->enabled());

  // A tap: press this frame, released a few frames later.
  r.input->toggleCameraDown = true;
  r.input->toggleCameraHold = true;
  w.StepFrames(1);
  r.input->toggleCameraDown = false;
  w.StepFrames(3);
  r.input->toggleCameraHold = false;
  w.StepFrames(1);
  EXPECT_TRUE(r.rigControl->tpSwitching);
  EXPECT_TRUE(r.rigControl->thirdPersonActive);

  w.StepSeconds(2);
  EXPECT_FALSE(r.rigControl->thirdPersonActive);
  EXPECT_FALSE(r.rigControl->tpSwitching);
  EXPECT_FLOAT_EQ(r.rigControl->zoomDistance, 0);
  EXPECT_GT(body->tpswitchTime, 1.0f);
  // The next frame hands the view back to the look.
  EXPECT_FALSE(r.rigControl->tpState);
  EXPECT_FALSE(r.look->thirdPerson);
  EXPECT_TRUE(r.rigControl->GunSwayComponent->enabled());
}

}  // namespace
}  // namespace game
