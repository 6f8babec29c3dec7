// Pull-and-release weapons (bows, thrown weapons) and the quick melee attack.
#include <gtest/gtest.h>

#include "game/player/SmoothMouseLook.h"
#include "game/weapons/weapon_rig.h"

namespace game {
namespace {

using weapon_rig::BuildRig;
using weapon_rig::Rig;

// A bow has no magazine to refill: reloading is off and the shots come from the 10 in `ammo`. The
// pull animation of the camera gets its own speed so that the test can recognise it on the
// animator.
Rig BuildBow(testing_support::TestWorld& w) {
  auto r = BuildRig("Bow", [](WeaponBehavior& wb) {
    wb.fireOnRelease = true;
    wb.doReload = false;
    wb.nonReloadWeapon = true;
    wb.ammo = 10;
    wb.doCamPullAnim1 = true;
    wb.CamPullAnim1speed = 1.5f;
  });
  w.StepSeconds(1.2f);  // Init, and releaseTime past the initial release timer
  return r;
}

// A shootStartTime of -1 means that no shot has left yet. After the trigger is let go the shot is
// still absent at 0.4 s and has left by 0.6 s, more than 0.5 s after the release.
TEST(WeaponPullReleaseTest, HoldingPullsAndTheShotLeavesAfterTheRelease) {
  testing_support::TestWorld w;
  auto r = BuildBow(w);
  r.HoldFire(true);
  w.StepSeconds(1.5f);
  EXPECT_EQ(r.meshAnimator->TriggerCount("Pull"), 1);
  EXPECT_EQ(r.cameraAnimator->TriggerCount("CamMeleeSwingRight"), 1);
  EXPECT_FLOAT_EQ(r.cameraAnimator->speed, 1.5f);
  EXPECT_EQ(r.otherfx->PlayCount("pull"), 1);
  EXPECT_NEAR(r.weapon->fireHoldMult, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(r.weapon->shootStartTime, -1);  // nothing leaves while pulling

  r.HoldFire(false);
  w.StepFrames(1);
  EXPECT_FALSE(r.weapon->fireOnReleaseState);
  const float released = engine::Time::time;
  w.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(r.weapon->shootStartTime, -1);  // the release animation runs first
  w.StepSeconds(0.2f);
  EXPECT_GT(r.weapon->shootStartTime, released + 0.5f);
  EXPECT_FALSE(r.weapon->doReleaseFire);
}

// The trigger is down for two frames only, yet the pull goes on by itself and the release follows
// it. The shot leaves more than 1 s after the tap and within the 1.15 s stepped here.
TEST(WeaponPullReleaseTest, AShortTapStillWaitsForTheWholePull) {
  testing_support::TestWorld w;
  auto r = BuildBow(w);
  r.HoldFire(true);
  w.StepFrames(2);
  const float pulled = engine::Time::time;
  r.HoldFire(false);
  w.StepSeconds(0.45f);
  EXPECT_TRUE(r.weapon->fireOnReleaseState);  // pullTime not over yet
  w.StepSeconds(0.7f);
  EXPECT_GT(r.weapon->shootStartTime, pulled + 1.0f);  // pullTime then releaseTime
}

TEST(WeaponPullReleaseTest, HidingTheWeaponDropsThePull) {
  testing_support::TestWorld w;
  auto r = BuildBow(w);
  r.HoldFire(true);
  w.StepSeconds(0.5f);
  r.walker->hideWeapon = true;
  w.StepFrames(1);
  EXPECT_FALSE(r.weapon->fireOnReleaseState);
  EXPECT_FLOAT_EQ(r.weapon->fireHoldMult, 0);
  // The trigger is let go in the same step that shows the weapon again, as a trigger still held
  // could start a new pull. The 1.5 s that follow are longer than a whole pull and release, so a
  // shot left over from the dropped pull would show.
  r.HoldFire(false);
  r.walker->hideWeapon = false;
  w.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(r.weapon->shootStartTime, -1);
}

// `prepare` changes the state of a weapon that is ready to swing, after the rig has settled.
struct MeleeCase {
  const char* label;
  std::function<void(Rig&)> prepare;
  bool wantSwing;
};

TEST(WeaponQuickMeleeTest, TheMeleeButtonSwingsOnlyWhenTheWeaponIsFree) {
  const MeleeCase cases[] = {
      {"ready", [](Rig&) {}, true},
      {"holding an object", [](Rig& r) { r.walker->holdingObject = true; }, false},
      {"looking steeply down", [](Rig& r) { r.weapon->allowDownwardMelee = false;
                                             r.weapon->MouseLookComponent->inputY = -80; }, false},
      {"looking steeply down, allowed", [](Rig& r) { r.weapon->MouseLookComponent->inputY = -80; }, true},
      {"crawling", [](Rig& r) { r.walker->prone = true; r.walker->moving = true; }, false},
      {"during a burst", [](Rig& r) { r.weapon->burstState = true; }, false},
      {"while the camera turns", [](Rig& r) { r.cameraRig->rotating = true; }, false},
  };
  for (const MeleeCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [](WeaponBehavior& wb) { wb.offhandMeleeAttack = true; });
    // The rig does not set the weapon's own MouseLookComponent, which some cases write through, so
    // the player must have one before the first frame.
    r.player->MouseLookComponent = r.camera->AddComponent<SmoothMouseLook>();
    w.StepSeconds(0.8f);
    c.prepare(r);
    // Every case starts with a reload under way: an accepted swing has to cancel it, and a refused
    // one has to leave it alone.
    r.sights->reloading = true;
    r.input->meleePress = true;
    w.StepFrames(1);
    r.input->meleePress = false;
    EXPECT_EQ(r.weapon->meleeActive, c.wantSwing);
    EXPECT_EQ(r.firefx->PlayCount("melee"), c.wantSwing ? 1 : 0);
    EXPECT_EQ(!r.sights->reloading, c.wantSwing);  // a swing ends the reload
  }
}

// Both buttons go down in the same frame and the swing wins. It is still running after 0.25 s and
// over by 0.35 s; the trigger, held all along, then fires without a new press.
TEST(WeaponQuickMeleeTest, ASwingLastsItsAttackTimeAndBlocksTheTrigger) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) { wb.offhandMeleeAttack = true; });
  w.StepSeconds(0.8f);
  r.input->meleePress = true;
  r.HoldFire(true);
  w.StepFrames(1);
  r.input->meleePress = false;
  EXPECT_TRUE(r.weapon->silentShots);
  w.StepSeconds(0.25f);
  EXPECT_TRUE(r.weapon->meleeActive);
  EXPECT_EQ(r.Shots(), 0);  // no gun shot while swinging
  w.StepSeconds(0.1f);
  EXPECT_FALSE(r.weapon->meleeActive);
  w.StepSeconds(0.2f);
  EXPECT_GT(r.Shots(), 0);
  EXPECT_EQ(r.firefx->PlayCount("melee"), 1);
}

TEST(WeaponQuickMeleeTest, AnEmptyGunSwingsOnTheFireButtonWhenItMeleesWithoutAmmo) {
  for (const bool meleeIfNoAmmo : {true, false}) {
    SCOPED_TRACE(meleeIfNoAmmo ? "melee without ammo" : "plain gun");
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.offhandMeleeAttack = true;
      wb.meleeIfNoAmmo = meleeIfNoAmmo;
      // Both the magazine and the reserve are empty, so a reload cannot supply the shot. These
      // values replace the 30 rounds that the rig loads.
      wb.bulletsLeft = 0;
      wb.ammo = 0;
    });
    w.StepSeconds(0.8f);
    r.HoldFire(true);
    w.StepFrames(1);
    EXPECT_EQ(r.weapon->meleeActive, meleeIfNoAmmo);
  }
}

}  // namespace
}  // namespace game
