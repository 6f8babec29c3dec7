// The sights' weapon placement: when the weapon's position is written and how it follows its
// target, the smoothing of each pose, the zoom pose's gates and the sprint bob's fallback.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"
#include "view_model_rig.h"

namespace game {
namespace {

using engine::Vector3;
using view_model_rig::BuildRig;
using view_model_rig::Rig;
using view_model_rig::SettleLevel;

TEST(IronsightsPose, LeavesTheWeaponWhereTheSceneSetItDuringTheLevelsFirstMoments) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  // A spot far from where the sights would put the weapon, so that a write shows at once. It is
  // still there at 0.28 s and replaced by 0.38 s.
  r.gun->transform()->SetLocalPosition({9, 9, 9});
  w.StepSeconds(0.28f);
  EXPECT_EQ(r.gun->transform()->localPosition(), (Vector3{9, 9, 9}));
  w.StepSeconds(0.1f);
  EXPECT_EQ(r.gun->transform()->localPosition(), r.sights->tempGunPos);
  // Rules out a match with the old spot: {9, 9, 9} is more than 15 units long, while the sights'
  // own position stays within 0.1 of the origin.
  EXPECT_LT(glm::length(r.sights->tempGunPos), 0.1f);
}

// Snapping takes both a recent look movement and a standing player. With either one missing the
// weapon eases towards its target instead.
TEST(IronsightsPose, SnapsToTheTargetOnlyWhileTurningOnTheSpot) {
  struct Case {
    const char* name;
    bool turning;  // the look moved less than 0.1 s ago
    bool moving;
    bool snaps;
  };
  for (const Case& c : {Case{"turning, standing", true, false, true}, Case{"still", false, false, false},
                        Case{"turning, walking", true, true, false}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    SettleLevel(w);
    r.walker->moving = c.moving;
    // The targets are planted by hand and a single frame is run. A snap lands on them exactly,
    // which is why the checks use plain equality, while easing covers only part of the way and
    // compares unequal.
    r.sights->zPosRecNext = 0.05f;
    r.sights->nextPos = {0.1f, 0.2f, 0.3f};
    if (c.turning) r.look->playerMovedTime = engine::Time::time;
    w.StepFrames(1);
    EXPECT_EQ(r.sights->newPos == (Vector3{0.1f, 0.2f, 0.3f}), c.snaps);
    EXPECT_EQ(r.sights->zPosRec == 0.05f, c.snaps);
  }
}

// The values are read after one frame, since they follow directly from the pose and are not eased
// themselves. A switch changes only the vertical time, from 0.18 to 0.2. Zooming halves the field
// of view and vertical times but lengthens the depth time from 0.1 to 0.15.
TEST(IronsightsPose, SmoothingTimesOfEachPose) {
  struct Case {
    const char* name;
    bool zoomed;
    bool switching;
    float fov, y, z;
  };
  for (const Case& c : {Case{"hip", false, false, 0.18f, 0.18f, 0.1f},
                        Case{"hip during a switch", false, true, 0.18f, 0.2f, 0.1f},
                        Case{"zoomed", true, false, 0.09f, 0.09f, 0.15f}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    SettleLevel(w);
    r.player->zoomed = c.zoomed;
    r.armoury->switching = c.switching;
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.sights->FovSmoothSpeed, c.fov);
    EXPECT_FLOAT_EQ(r.sights->yDampSpeed, c.y);
    EXPECT_FLOAT_EQ(r.sights->zDampSpeed, c.z);
  }
}

TEST(IronsightsPose, FieldOfViewTargetsAndTheWeaponCameraOffset) {
  struct Case {
    const char* name;
    bool zoomed, deadZone, moving, sprinting;
    float target;
  };
  for (const Case& c : {Case{"standing", false, false, false, false, 75},
                        Case{"sprinting forward", false, false, true, true, 85},
                        Case{"zoomed", true, false, false, false, 40},
                        Case{"zoomed in the dead zone", true, true, false, false, 50}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    // The two zoom angles differ so that the result tells which one was picked: 40 for the plain
    // zoom, 50 when the pivot reports dead-zone zooming.
    r.weapon->zoomFOV = 40;
    r.weapon->zoomFOVDz = 50;
    r.walker->proneRisen = true;
    SettleLevel(w);
    r.player->zoomed = c.zoomed;
    r.weaponPivot->deadzoneZooming = c.deadZone;  // the pivot hands the sights their dead-zone aim
    r.walker->moving = c.moving;
    r.walker->sprintActive = c.sprinting;
    r.input->moveY = c.sprinting ? 1.0f : 0.0f;
    // nextFov is the target itself and is compared exactly; the cameras ease towards it, so they
    // get three seconds to settle and a small tolerance. Sprinting, for example, aims at 85 and
    // leaves the weapon camera near 65.
    w.StepSeconds(3);
    EXPECT_FLOAT_EQ(r.sights->nextFov, c.target);
    EXPECT_NEAR(r.levelCamera->fieldOfView, c.target, 0.05f);
    // The weapon camera follows a frame behind, 20 degrees narrower.
    EXPECT_NEAR(r.weaponCamera->GetComponent<engine::Camera>()->fieldOfView, c.target - 20, 0.1f);
  }
}

TEST(IronsightsPose, RecoilPullsTheWeaponBackForATenthOfASecondAfterAShot) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  SettleLevel(w);
  r.weapon->kickBackAmtUnzoom = -0.03f;
  // The shot is stamped with the current time, so the next frame lies inside the tenth of a second
  // in which the kick-back amount is the target depth.
  r.weapon->shootStartTime = engine::Time::time;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.sights->zPosRecNext, -0.03f);
  // After 0.15 s the kick is over and the target becomes the pull-back times the fire-hold factor:
  // -0.02 * 0.5 = -0.01.
  r.weapon->pullBackAmt = -0.02f;
  r.weapon->fireHoldMult = 0.5f;
  w.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(r.sights->zPosRecNext, -0.01f);
}

// Backstab shares the zoom pose's faster smoothing and has its own depth, but it must leave the
// look sensitivity, the walker's zoom speed and the bob as they were.
TEST(IronsightsPose, BackstabEndsTheZoomPoseBeforeBobAndSensitivity) {
  struct Case {
    const char* name;
    bool zoomed, canBackstab;
    float z;  // the weapon's target depth
  };
  for (const Case& c : {Case{"aiming", true, false, 0.03f}, Case{"backstab", false, true, 0.07f}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.weapon->zoomZPosition = 0.03f;
    r.weapon->backstabZPosition = 0.07f;
    r.weapon->zoomSensitivity = 0.25f;
    r.weapon->zoomBobPosition = {0.5f, 0.5f, 0.5f};
    SettleLevel(w);
    // The 3 is a marker that equals neither the base sensitivity of 4 nor the zoomed result of 4 *
    // 0.25 = 1, so an untouched value can be told from a rewritten one.
    r.look->sensitivity = 4;
    r.look->sensitivityAmt = 3;
    r.player->zoomed = c.zoomed;
    r.player->canBackstab = c.canBackstab;
    const Vector3 bobBefore = r.sights->weapPositionBobAmt;
    w.StepFrames(2);
    EXPECT_FLOAT_EQ(r.sights->nextPos.z, c.z);
    EXPECT_FLOAT_EQ(r.sights->FovSmoothSpeed, 0.09f);
    if (c.canBackstab) {
      EXPECT_FLOAT_EQ(r.look->sensitivityAmt, 3);
      EXPECT_FALSE(r.walker->zoomSpeed);
      EXPECT_EQ(r.sights->weapPositionBobAmt, bobBefore);
    } else {
      EXPECT_FLOAT_EQ(r.look->sensitivityAmt, 1);
      EXPECT_TRUE(r.walker->zoomSpeed);
      EXPECT_NE(r.sights->weapPositionBobAmt, bobBefore);
    }
  }
}

TEST(IronsightsPose, ZoomPoseNeedsEveryGate) {
  struct Case {
    const char* name;
    void (*change)(Rig&);
  };
  // Each entry breaks one condition while the player still counts as zoomed. The lambdas read the
  // clock when they are called, not when the table is built, so the times they store are current
  // in the world of their own case.
  const Case cases[] = {
      {"low health", [](Rig& r) { r.player->hitPoints = 1; }},
      {"weapon still being drawn", [](Rig& r) { r.armoury->switchTime = engine::Time::time; r.weapon->readyTimeAmt = 1; }},
      {"reloading", [](Rig& r) { r.sights->reloading = true; }},
      {"the grenade slot", [](Rig& r) { r.armoury->currentWeapon = 0; }},
      {"blocking right after a shot",
       [](Rig& r) {
         // The shot is stamped now with a fire rate of 1, so the one frame that follows is still
         // within the firing interval of a weapon whose zoom is a block.
         r.weapon->zoomIsBlock = true;
         r.weapon->shootStartTime = engine::Time::time;
         r.weapon->fireRate = 1;
       }},
      {"last round reload running", [](Rig& r) { r.weapon->reloadLastStartTime = engine::Time::time; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.weapon->zoomZPosition = 0.03f;
    SettleLevel(w);
    r.player->zoomed = true;
    // Applied after the level has settled, so that the broken gate is what holds the pose back and
    // not the wait at the level's start.
    c.change(r);
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.sights->nextPos.z, r.weapon->unzoomZPosition);
    EXPECT_FALSE(r.walker->zoomSpeed);
  }
}

// With forward-only sprinting, sideways input combined with a weak forward push of 0.5 falls back
// to the walk bob. A forward push of 0.9 keeps the sprint bob, and so does 0.5 with no sideways
// input.
TEST(IronsightsPose, SprintBobNeedsForwardInputWhenSprintingForwardOnly) {
  struct Case {
    const char* name;
    float moveX, moveY;
    bool forwardSprintOnly;
    bool sprintBob;
  };
  for (const Case& c : {Case{"sideways with little forward", 1, 0.5f, true, false},
                        Case{"sideways with full forward", 1, 0.9f, true, true},
                        Case{"straight ahead, half stick", 0, 0.5f, true, true},
                        Case{"sideways, any direction allowed", 1, 0.5f, false, true}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    // Walk and sprint get clearly different bob positions, depths and speeds, so a mix of the two
    // sets fails at least one check.
    r.weapon->walkBobPosition = {0.2f, 0.2f, 0.2f};
    r.weapon->sprintBobPosition = {0.9f, 0.9f, 0.9f};
    r.weapon->sprintZPosition = 0.05f;
    r.sights->walkBobSpeed = 0.5f;
    r.sights->sprintBobSpeed = 2;
    SettleLevel(w);
    r.walker->moving = true;
    r.walker->sprintActive = true;
    r.walker->forwardSprintOnly = c.forwardSprintOnly;
    r.input->moveX = c.moveX;
    r.input->moveY = c.moveY;
    w.StepSeconds(1);
    const Vector3 expected = c.sprintBob ? r.weapon->sprintBobPosition : r.weapon->walkBobPosition;
    EXPECT_NEAR(glm::distance(r.sights->weapPositionBobAmt, expected), 0, 1e-5f);
    EXPECT_FLOAT_EQ(r.sights->nextPos.z, c.sprintBob ? 0.05f : 0.0f);
    // The animator's speed is only bounded, not matched. The bounds do not overlap: between 1 and
    // 2.01 for the sprint bob, between 0 and 0.51 for the walk bob.
    EXPECT_LT(r.bob->speed, c.sprintBob ? 2.01f : 0.51f);
    EXPECT_GT(r.bob->speed, c.sprintBob ? 1.0f : 0.0f);
  }
}

TEST(IronsightsPose, AJumpRaisesTheWeaponThenDropsIt) {
  // A real jump of the shipped rig: the walker's jump and air time drive the sights.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  engine::GameObject* rig = PlaceRigOnFloor(w);
  ASSERT_NE(rig, nullptr);
  engine::GameObject* body = rig->transform()->Find("FPS Player")->gameObject();
  Ironsights& sights = *body->GetComponent<Ironsights>();
  FPSRigidBodyWalker& walker = *body->GetComponent<FPSRigidBodyWalker>();
  FPSPlayer& player = *body->GetComponent<FPSPlayer>();
  // In hold mode the zoom follows the button, which lets the test enter and leave the zoom in
  // mid-air just by pressing and releasing.
  sights.zoomMode = Ironsights::zoomType::hold;
  w.StepSeconds(2.5f);
  auto& keys = w.world().GetSystem<engine::InputSystem>();
  keys.SetButton("Jump", true);
  // Jump is held only until the walker reports the jump, for at most 30 frames, and released
  // before the air phase is examined.
  for (int i = 0; i < 30 && !walker.jumping; ++i) w.StepFrames(1);
  keys.SetButton("Jump", false);
  ASSERT_TRUE(walker.jumping);
  // The raise runs from the first step in the air (the ground cast still finds the floor a
  // little after the press).
  for (int i = 0; i < 30 && walker.grounded; ++i) w.StepFrames(1);
  ASSERT_FALSE(walker.grounded);
  w.StepFrames(1);
  // The offset changes sign during one jump: 0.015 up right after take-off, then -0.025 down 0.2 s
  // later.
  EXPECT_FLOAT_EQ(sights.jumpmove, 0.015f);
  w.StepSeconds(0.2f);
  // The walker must still be jumping here, since after landing the offset is zero and the drop
  // could not be seen.
  ASSERT_TRUE(walker.jumping);
  EXPECT_FLOAT_EQ(sights.jumpmove, -0.025f);
  keys.SetButton("Zoom", true);
  w.StepFrames(2);
  ASSERT_TRUE(player.zoomed);
  // Zooming in the air shrinks the drop from -0.025 to -0.01.
  EXPECT_FLOAT_EQ(sights.jumpmove, -0.01f);
  keys.SetButton("Zoom", false);
  // Waits for the landing, for at most 120 frames, then gives the sights one more frame to clear
  // the offset.
  for (int i = 0; i < 120 && walker.jumping; ++i) w.StepFrames(1);
  ASSERT_FALSE(walker.jumping);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(sights.jumpmove, 0);
}

}  // namespace
}  // namespace game
