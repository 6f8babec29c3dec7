// The weapon pivot: dead-zone aiming inside its limits, the return to the centre, what puts
// free aiming aside, the toggles, the jump and landing triggers and ClampAngle.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"
#include "view_model_rig.h"

namespace game {
namespace weapon_pivot_test {

using engine::Mathf::DeltaAngle;
using view_model_rig::BuildRig;
using view_model_rig::Rig;

// 725 loses two full turns and gives 5; taking off only one would leave 365, which clamps to 90.
// An angle of -5 is not turned into 355, so it clamps to the lower limit 0 and not to 90.
TEST(WeaponPivot, ClampAngleWrapsByAFullTurnThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  for (const Case& c : {Case{370, -360, 360, 10}, Case{-370, -360, 360, -10}, Case{50, -10, 10, 10},
                        Case{-50, -10, 10, -10}, Case{725, 0, 90, 5}, Case{-5, 0, 90, 0}}) {
    EXPECT_FLOAT_EQ(WeaponPivot::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
  }
}

// The weapon takes the raw push and the view takes the push times the sensitivity. Three frames of
// 3 bring sumX to 9 with the view still. The fourth stops at 10 and turns the view by 3 * 4 = 12:
// the whole push counts, not just the 2 degrees beyond the edge.
TEST(WeaponPivot, DeadZoneTurnsTheViewOnlyPastItsHorizontalLimit) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  r.weapon->horizontalDZ = 10;
  r.weaponPivot->deadzoneLooking = true;
  w.StepFrames(1);
  EXPECT_TRUE(r.look->dzAiming);
  EXPECT_TRUE(r.sway->dzAiming);
  r.look->sensitivityAmt = 4;
  r.input->lookX = 3;

  w.StepFrames(3);  // 9 degrees: still inside
  EXPECT_FLOAT_EQ(r.weaponPivot->sumX, 9);
  EXPECT_FLOAT_EQ(r.look->rotationX, 0);
  // Euler angles may be read back in the range 0 to 360, so DeltaAngle brings them to the signed
  // offset from the centre, where 352 reads as -8.
  EXPECT_NEAR(DeltaAngle(0, r.pivotObj->transform()->localEulerAngles().y), 9, 1e-3f);

  w.StepFrames(1);  // 1 degree more reaches the edge; the rest of the push turns the view
  EXPECT_FLOAT_EQ(r.weaponPivot->sumX, 10);
  EXPECT_FLOAT_EQ(r.look->rotationX, 12);
  EXPECT_FLOAT_EQ(r.look->horizontalDelta, 12);
  EXPECT_NEAR(DeltaAngle(0, r.pivotObj->transform()->localEulerAngles().y), 10, 1e-3f);

  w.StepFrames(1);  // at the edge every push turns the view
  EXPECT_FLOAT_EQ(r.look->rotationX, 24);
  EXPECT_NEAR(DeltaAngle(0, r.pivotObj->transform()->localEulerAngles().y), 10, 1e-3f);
}

// Looking up makes sumY negative, so the upper limit of 6 is reached at -6 and the lower one of 4
// at +4. Yaw is applied to the pivot object and pitch to its child.
TEST(WeaponPivot, DeadZoneVerticalLimitsDifferUpAndDown) {
  struct Case {
    const char* name;
    float lookY;
    float limit;  // of sumY
  };
  for (const Case& c : {Case{"up", 2, -6}, Case{"down", -2, 4}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.weapon->verticalDZUpper = 6;
    r.weapon->verticalDZLower = 4;
    r.weaponPivot->deadzoneLooking = true;
    w.StepFrames(1);
    r.look->sensitivityAmt = 1;
    r.input->lookY = c.lookY;
    // One push of 2 stays inside both limits, so the view must not move yet. Of the six frames in
    // all, up needs three to reach its edge and down two; the remaining ones turn the view.
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.look->rotationY, 0);
    w.StepFrames(5);
    EXPECT_FLOAT_EQ(r.weaponPivot->sumY, c.limit);
    EXPECT_NE(r.look->rotationY, 0);
    EXPECT_NEAR(DeltaAngle(0, r.pivotChild->transform()->localEulerAngles().x), c.limit, 1e-3f);
  }
}

// The first step checks that the return is eased: after one frame the yaw lies strictly between 0
// and 20, so it has neither stayed nor snapped back. Five seconds then bring both angles to within
// 0.05 degrees.
TEST(WeaponPivot, WithoutDeadZoneTheWeaponReturnsToTheCentre) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  w.StepFrames(1);
  r.pivotObj->transform()->SetLocalRotation(engine::Euler(0, 20, 0));
  r.pivotChild->transform()->SetLocalRotation(engine::Euler(-8, 0, 0));
  w.StepFrames(1);
  const float yaw = DeltaAngle(0, r.pivotObj->transform()->localEulerAngles().y);
  EXPECT_LT(yaw, 20);
  EXPECT_GT(yaw, 0);
  w.StepSeconds(5);
  EXPECT_NEAR(DeltaAngle(0, r.pivotObj->transform()->localEulerAngles().y), 0, 0.05f);
  EXPECT_NEAR(DeltaAngle(0, r.pivotChild->transform()->localEulerAngles().x), 0, 0.05f);
  EXPECT_FALSE(r.look->dzAiming);
  EXPECT_FALSE(r.player->raycastCrosshair);
}

// The pivot clears deadzoneLooking itself and remembers in dzSprintState that a sprint was the
// cause, so it can bring free aiming back without the player asking for it.
TEST(WeaponPivot, SprintingPutsFreeAimingAsideUntilTheWeaponRecovers) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  r.weaponPivot->deadzoneLooking = true;
  w.StepFrames(1);
  r.walker->sprintActive = true;
  w.StepFrames(1);
  EXPECT_FALSE(r.weaponPivot->deadzoneLooking);
  EXPECT_TRUE(r.weaponPivot->dzSprintState);
  EXPECT_FALSE(r.look->dzAiming);

  r.walker->sprintActive = false;
  // The recovery is set by hand to start now and last 0.4 s. Free aiming is still off when 0.4 s
  // have been stepped and is back by 0.6 s.
  r.weapon->recoveryTime = engine::Time::time;
  r.weapon->recoveryTimeAmt = 0.4f;
  w.StepSeconds(0.4f);
  EXPECT_FALSE(r.weaponPivot->deadzoneLooking);
  w.StepSeconds(0.2f);
  EXPECT_TRUE(r.weaponPivot->deadzoneLooking);
  EXPECT_TRUE(r.look->dzAiming);
}

TEST(WeaponPivot, TogglesForDeadZoneZoomingAndSwayLeading) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  engine::Image* crosshair = testing_support::Obj("Crosshair").With<engine::Image>().Build()->GetComponent<engine::Image>();
  r.player->crosshairUiImage = crosshair;
  r.weaponPivot->deadzoneLooking = true;
  w.StepFrames(1);

  // The dead-zone zooming toggle takes effect within the call, so no frame is stepped before its
  // checks. Sway leading sets only its flag at once; the crosshair and the sway amount follow in
  // the next frame.
  r.weaponPivot->ToggleDeadzoneZooming();
  EXPECT_TRUE(r.weaponPivot->deadzoneZooming);
  EXPECT_TRUE(r.weaponPivot->wasDeadzoneZooming);
  EXPECT_FALSE(r.weaponPivot->deadzoneLooking);
  EXPECT_EQ(crosshair->color.a, 0);
  r.weaponPivot->ToggleDeadzoneZooming();
  EXPECT_FALSE(r.weaponPivot->deadzoneZooming);
  EXPECT_FALSE(r.weaponPivot->wasDeadzoneZooming);

  r.weaponPivot->ToggleSwayLeadingMode();
  EXPECT_TRUE(r.weaponPivot->swayLeadingMode);
  w.StepFrames(1);
  EXPECT_TRUE(r.player->raycastCrosshair);  // the crosshair follows the leading weapon
  EXPECT_EQ(r.sway->swayAmount, 0);
  r.weaponPivot->ToggleSwayLeadingMode();
  w.StepFrames(1);
  EXPECT_FALSE(r.player->raycastCrosshair);
  EXPECT_EQ(r.sway->swayAmount, 1);
}

TEST(WeaponPivot, JumpAndLandingTriggersFollowTheWalkersSetting) {
  // The shipped rig: a jump on its floor, the walker telling the player's pivot.
  for (bool jumpingAnims : {true, false}) {
    SCOPED_TRACE(jumpingAnims);
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    engine::GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    auto* walker = rig->transform()->Find("FPS Player")->gameObject()->GetComponent<FPSRigidBodyWalker>();
    auto* pivotAnimator =
        rig->transform()->Find("Look Pivot/Main Camera/Weapons/Weapon Pivot")->gameObject()->GetComponent<engine::Animator>();
    // The rig gets a second to settle on the floor before the jump button is pressed.
    w.StepSeconds(1);
    walker->jumpingAnims = jumpingAnims;
    auto& input = w.world().GetSystem<engine::InputSystem>();
    input.SetButton("Jump", true);
    w.StepFrames(2);
    input.SetButton("Jump", false);
    w.StepSeconds(0.2f);
    // These two asserts prove that a jump took place and ended. Without them the case that expects
    // no triggers would also pass if the walker had never left the floor.
    ASSERT_TRUE(walker->jumping);
    w.StepSeconds(1.5f);
    ASSERT_FALSE(walker->jumping);
    EXPECT_EQ(pivotAnimator->TriggerCount("WeaponJump"), jumpingAnims ? 1 : 0);
    EXPECT_EQ(pivotAnimator->TriggerCount("WeaponLand"), jumpingAnims ? 1 : 0);
  }
}

}  // namespace weapon_pivot_test
}  // namespace game
