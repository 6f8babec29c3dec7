// The raise-and-lower gate, the recovery after a sprint, and what still runs while the player is
// dead or the game is paused.
#include <gtest/gtest.h>

#include "game/weapons/weapon_rig.h"
#include "game/weapons/WeaponPivot.h"

namespace game {
namespace {

using weapon_rig::BuildRig;
using weapon_rig::Rig;

// One state of the walker and the position of the weapon it should lead to. The pose is applied to
// a rig that is already running, so each case tests a change from the raised weapon.
struct GateCase {
  const char* label;
  std::function<void(Rig&)> pose;
  bool wantRaised;
};

TEST(WeaponGateTest, TheWalkersStateRaisesOrLowersTheWeapon) {
  // This is the plain sprint that lowers the weapon. The other sprint cases start from it and
  // change only what they are about, so a different result can be put down to that change.
  auto sprinting = [](Rig& r) {
    r.walker->sprintActive = true;
    r.walker->moving = true;
    r.walker->inputY = 1;
    r.walker->grounded = true;
  };
  const GateCase cases[] = {
      {"standing", [](Rig&) {}, true},
      {"sprinting forward", sprinting, false},
      {"sprinting while crouched", [&](Rig& r) { sprinting(r); r.walker->crouched = true; }, true},
      {"sprinting while zoomed", [&](Rig& r) { sprinting(r); r.player->zoomed = true; }, true},
      {"sprinting with the trigger held", [&](Rig& r) { sprinting(r); r.HoldFire(true); }, true},
      {"sprinting with the sprint cancelled", [&](Rig& r) { sprinting(r); r.walker->cancelSprint = true; }, true},
      {"jumping off a sprint", [&](Rig& r) { sprinting(r); r.walker->grounded = false; r.walker->jumping = true; }, true},
      {"falling", [&](Rig& r) { sprinting(r); r.walker->fallingDistance = 1; }, true},
      {"strafing on a sprint, any direction", [&](Rig& r) {
         sprinting(r);
         r.walker->inputY = 0;
         r.walker->forwardSprintOnly = false;
       }, false},
      {"strafing on a forward-only sprint", [&](Rig& r) {
         sprinting(r);
         r.walker->inputY = 0;
         r.walker->forwardSprintOnly = true;
       }, true},
      {"crawling sideways", [](Rig& r) { r.walker->prone = true; r.walker->inputX = 1; }, false},
      {"lying still", [](Rig& r) { r.walker->prone = true; }, true},
      {"hidden for a climb", [](Rig& r) { r.walker->hideWeapon = true; r.walker->lowerGunForClimb = true; }, false},
      {"hidden without a climb", [](Rig& r) { r.walker->hideWeapon = true; r.walker->lowerGunForClimb = false; }, true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = BuildRig();
    // Init runs 0.2 s after the first frame, and before it the gate does not work.
    w.StepSeconds(0.3f);
    c.pose(r);
    w.StepFrames(3);
    EXPECT_EQ(r.weapon->canShoot, c.wantRaised);
    // In spite of its name, sprintState is true while the weapon is raised, the same as canShoot.
    EXPECT_EQ(r.weapon->sprintState, c.wantRaised);
    // The sprint pose is shown exactly when the weapon is down and not held down by a climb.
    const bool sprintPose = !c.wantRaised && !r.walker->hideWeapon;
    // The pose is triggered on the change and not on every frame, so three lowered frames still
    // count as 1.
    EXPECT_EQ(r.gunAnimator->TriggerCount("Sprinting"), sprintPose ? 1 : 0);
  }
}

// A meleeSwingDelay other than 0 marks a melee weapon, which is lowered by 1.4 instead of 0.4.
TEST(WeaponGateTest, AClimbLowersGunsAndMeleeWeaponsByTheirOwnAmount) {
  for (const float swing : {0.0f, 0.5f}) {
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) { wb.meleeSwingDelay = swing; });
    w.StepSeconds(0.3f);
    // Both grenade flags are set beforehand so that the checks below can see the climb cancel a
    // throw already under way.
    r.armoury->pullGrenadeState = r.armoury->offhandThrowActive = true;
    r.walker->hideWeapon = true;
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.sights->climbMove, swing == 0 ? -0.4f : -1.4f);
    EXPECT_TRUE(r.weapon->hideAnimState);
    EXPECT_FALSE(r.armoury->pullGrenadeState);
    EXPECT_FALSE(r.armoury->offhandThrowActive);
    // Back from the climb the weapon comes up with its ready animation.
    r.walker->hideWeapon = false;
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.sights->climbMove, 0);
    EXPECT_FALSE(r.weapon->hideAnimState);
    EXPECT_EQ(r.meshAnimator->TriggerCount("Ready"), 1);
  }
}

// The recovery is 0.2 s with PistolSprintAnim and 0.4 s without. The test looks 0.05 s before and
// after that moment: for a rifle there is no shot by 0.35 s and at least one by 0.45 s.
TEST(WeaponGateTest, AWeaponUpFromASprintWaitsItsRecoveryTimeBeforeFiring) {
  for (const bool pistol : {false, true}) {
    SCOPED_TRACE(pistol ? "pistol" : "rifle");
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) { wb.PistolSprintAnim = pistol; });
    w.StepSeconds(0.3f);
    r.walker->sprintActive = r.walker->moving = r.walker->grounded = true;
    r.walker->inputY = 1;
    w.StepSeconds(0.5f);
    ASSERT_FALSE(r.weapon->canShoot);
    r.walker->sprintActive = false;
    // The trigger goes down only once the sprint is over, because a trigger held during a sprint
    // raises the weapon by itself and the wait would start too early.
    r.HoldFire(true);
    const float recovery = pistol ? 0.2f : 0.4f;
    w.StepSeconds(recovery - 0.05f);
    EXPECT_EQ(r.Shots(), 0);
    w.StepSeconds(0.1f);
    EXPECT_GT(r.Shots(), 0);
  }
}

TEST(WeaponGateTest, WhileThePlayerIsDeadOnlyTheHudPosesAndAnglesGoOn) {
  testing_support::TestWorld w;
  auto r = BuildRig();
  w.StepSeconds(0.3f);
  r.walker->sprintActive = r.walker->moving = r.walker->grounded = true;
  r.walker->inputY = 1;
  // The weapon is lowered first so that a frozen gate can be told from a working one; a raised
  // weapon would look the same in both cases.
  w.StepFrames(2);
  ASSERT_FALSE(r.weapon->canShoot);
  r.player->hitPoints = 0;
  // For a living player, the end of the sprint and the held trigger would raise the weapon and
  // fire it within the second that follows.
  r.walker->sprintActive = false;
  r.HoldFire(true);
  r.weapon->gunAnglesTarget = {0, 20, 0};
  r.weapon->bulletsLeft = 7;
  w.StepSeconds(1);
  EXPECT_FALSE(r.weapon->canShoot);  // the gate is frozen
  EXPECT_EQ(r.Shots(), 0);
  EXPECT_EQ(r.ammoText->ammoGui, 7);
  EXPECT_EQ(r.hud->CurrentBullets->text, "7");
  // The angles close in on their target gradually, so a small difference is still allowed after 1
  // s.
  EXPECT_NEAR(r.weapon->gunAngles.y, 20, 0.5f);
  EXPECT_EQ(r.gunAnimator->TriggerCount("SprintingReverse"), 0);  // pose follows canShoot, still down
}

TEST(WeaponGateTest, DuringAPauseOnlyTheHudAndTheSilencedPitchRun) {
  testing_support::TestWorld w;
  auto r = BuildRig();
  w.StepSeconds(0.8f);
  r.weapon->gunAnglesTarget = {0, 30, 0};
  w.SetTimeScale(0);
  r.HoldFire(true);
  // Both counts are changed after the pause begins, so the display can show them only if it is
  // still being refreshed.
  r.weapon->bulletsLeft = 5;
  r.weapon->ammo = 9;
  w.StepSeconds(0.5f);
  EXPECT_EQ(r.Shots(), 0);
  EXPECT_FLOAT_EQ(r.firefx->pitch, 0);
  EXPECT_FLOAT_EQ(r.otherfx->pitch, 0);
  EXPECT_FLOAT_EQ(r.weapon->gunAngles.y, 0);
  // The slider shows clip and reserve together, 5 + 9.
  EXPECT_FLOAT_EQ(r.ammoSlider->value(), 14);
  EXPECT_EQ(r.hud->RemainingBullets->text, "9");
  EXPECT_EQ(r.ammoText->ammoGui, 30);  // the weapon's own texts wait for the game to run
}

TEST(WeaponGateTest, TheLookDirectionFollowsTheWeaponHoldersForwardAxis) {
  testing_support::TestWorld w;
  auto r = BuildRig();
  w.StepSeconds(0.3f);
  // A quarter turn about the vertical axis takes forward from +z to +x, hence the 1 in x and the 0
  // in z below.
  r.holder->transform()->SetLocalEulerAngles({0, 90, 0});
  w.StepFrames(1);
  EXPECT_NEAR(r.weapon->weaponLookDirection.x, 1, 1e-4f);
  EXPECT_NEAR(r.weapon->weaponLookDirection.z, 0, 1e-4f);
  // The shot's ray must keep a direction of length 1, or distances measured along it would be
  // scaled.
  EXPECT_NEAR(glm::length(r.weapon->weaponRay.direction), 1, 1e-4f);
}

}  // namespace
}  // namespace game
