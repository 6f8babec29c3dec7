// The camera rig: follow and snap after a teleport, the walk bob and the eye height following the
// walker, the landing dip and weapon lowering, the roll factors, the angle clamp and the
// third-person line of sight and timed return.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/player_rig.h"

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

TEST_F(CameraRig, FollowsTheBodyWithLagButSnapsForThreeQuartersOfASecondAfterATeleport) {
  // Settled: the eye sits the walker's camera height above the body.
  EXPECT_NEAR(Camera().x, 0, 1e-3f);
  EXPECT_NEAR(Camera().y, 1 + r.walker->midPos, 1e-3f);

  MoveBody({2, 1, 0});
  w.StepFrames(1);
  EXPECT_GT(Camera().x, 0.1f);
  EXPECT_LT(Camera().x, 1.5f);  // lagging behind
  w.StepSeconds(1);
  EXPECT_NEAR(Camera().x, 2, 1e-2f);

  r.mover->MovePlayer({10, 1, 5}, 90, -1);
  EXPECT_NEAR(r.body->transform()->position().x, 10, 1e-5f);
  w.StepFrames(1);
  EXPECT_NEAR(Camera().x, 10, 1e-3f);
  EXPECT_NEAR(Camera().z, 5, 1e-3f);
  // Still inside the window: a further move is followed without lag.
  w.StepSeconds(0.4f);
  MoveBody({12, 1, 5});
  w.StepFrames(1);
  EXPECT_NEAR(Camera().x, 12, 1e-3f);
  // After the window the lag is back.
  w.StepSeconds(0.5f);
  MoveBody({14, 1, 5});
  w.StepFrames(1);
  EXPECT_LT(Camera().x, 13.9f);
}

TEST_F(CameraRig, EyeHeightAndBobFollowTheWalker) {
  // Crouching lowers the eye smoothly, not in one frame.
  r.walker->midPos = r.walker->crouchingCamHeight;
  w.StepFrames(1);
  const float afterOne = Camera().y - 1;
  EXPECT_LT(afterOne, 0.9f);
  EXPECT_GT(afterOne, 0.5f);
  w.StepSeconds(1);
  EXPECT_NEAR(Camera().y - 1, r.walker->crouchingCamHeight, 1e-3f);

  // The animated bob moves the eye along the body's right and up, scaled by the sights' amounts.
  r.body->transform()->SetRotation(engine::Euler(0, 90, 0));  // right is world -Z
  r.sights->camPositionBobAmt = {2, 0.5f};
  r.anims->camPosAnim = {0.1f, 0.2f, 0};
  w.StepFrames(1);
  EXPECT_NEAR(Camera().z, -0.2f, 1e-3f);
  EXPECT_NEAR(Camera().y - 1, r.walker->crouchingCamHeight + 0.1f, 1e-3f);
}

TEST_F(CameraRig, LandingDipsDownThenUpAndLowersTheWeapon) {
  // A jump disarms the dip; landing arms it.
  r.walker->jumping = true;
  w.StepSeconds(0.5f);
  EXPECT_FALSE(r.rigControl->landState);
  r.walker->jumping = false;

  std::vector<float> trace;
  for (int i = 0; i < 30; ++i) {
    w.StepFrames(1);
    trace.push_back(r.rigControl->landValue);
    EXPECT_FLOAT_EQ(r.sights->jumpAmt, r.rigControl->landValue * 0.3f) << i;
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

  // Zoomed, the weapon is lowered by a third as much.
  r.player->zoomed = true;
  r.player->isZoomedBeforeReload = true;
  r.walker->fallingDistance = 3;
  w.StepSeconds(0.5f);
  r.walker->fallingDistance = 0;
  w.StepFrames(5);
  EXPECT_LT(r.rigControl->landValue, 0);
  EXPECT_FLOAT_EQ(r.sights->jumpAmt, r.rigControl->landValue * 0.1f);
}

TEST_F(CameraRig, ShortDropsDoNotDipAndATeleportKeepsTheWeaponUp) {
  r.walker->fallingDistance = 1.0f;  // below 1.25: still counts as on the ground
  w.StepSeconds(0.5f);
  r.walker->fallingDistance = 0;
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(r.rigControl->landValue, 0);

  r.walker->jumping = true;
  w.StepSeconds(0.5f);
  r.mover->MovePlayer({0, 1, 0}, 0, 0);
  r.walker->jumping = false;
  w.StepFrames(5);
  EXPECT_LT(r.rigControl->landValue, 0);
  EXPECT_FLOAT_EQ(r.sights->jumpAmt, 0);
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

TEST_F(CameraRig, StrafingAndLeaningRollTheViewAndTheRollReturns) {
  r.walker->inputX = 1;
  w.StepSeconds(0.3f);
  const float strafeRoll = r.camera->transform()->localEulerAngles().z;
  EXPECT_GT(strafeRoll, 180);  // rolled the negative way
  EXPECT_LT(strafeRoll, 359.5f);
  r.walker->inputX = 0;
  w.StepSeconds(2);
  const float settled = r.camera->transform()->localEulerAngles().z;
  EXPECT_TRUE(settled < 0.05f || settled > 359.95f) << settled;

  r.walker->leanAmt = -0.75f;  // leaning left rolls the other way
  w.StepSeconds(0.3f);
  const float leanRoll = r.camera->transform()->localEulerAngles().z;
  EXPECT_GT(leanRoll, 0.05f);
  EXPECT_LT(leanRoll, 180);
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
