// Fire modes and the fire gate: semi-automatic presses, automatic rate, selectable modes, the
// empty clip and the underwater click.
#include <gtest/gtest.h>

#include "game/weapons/weapon_rig.h"

namespace game {
namespace {

using weapon_rig::BuildRig;
using testing_support::Obj;

// Past Init and the recovery of the first raise.
constexpr float kReady = 0.8f;

// The count of 1 after a 1.5 s hold shows that a press is used up by its shot; only a release
// followed by a new press gives the second one.
TEST(WeaponFireModesTest, SemiAutomaticFiresOncePerPressHoweverLongItIsHeld) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) { wb.semiAuto = true; });
  w.StepSeconds(kReady);
  r.HoldFire(true);
  w.StepSeconds(1.5f);
  EXPECT_EQ(r.Shots(), 1);
  r.HoldFire(false);
  // The release needs frames of its own. Without them the weapon would not see the trigger up
  // between the two holds, and the second would pass for a continuation of the first.
  w.StepFrames(2);
  r.HoldFire(true);
  w.StepSeconds(0.5f);
  EXPECT_EQ(r.Shots(), 2);
}

TEST(WeaponFireModesTest, AutomaticFireKeepsTheFireRate) {
  struct Case {
    float fireRate;
    float hold;
    // The bounds follow from one shot at the press plus one for each full interval in the hold.
    // 1.0 s at 0.1 gives 1 + 10 = 11, with one either way allowed; 1.2 s at 0.5 gives shots at 0,
    // 0.5 and 1.0, so 3; 2.0 s at 0.25 gives 9, the last of which falls on the edge of the hold
    // and may be missing.
    int minShots;
    int maxShots;
  };
  // Quick weapons run on the audio clock (nominal times fireRate apart, taken up to 0.1 s
  // early); slow ones on game time with the same tolerance.
  for (const Case c : {Case{0.1f, 1.0f, 10, 12}, Case{0.5f, 1.2f, 3, 3}, Case{0.25f, 2.0f, 8, 9}}) {
    SCOPED_TRACE(testing::Message() << "fire rate " << c.fireRate);
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) { wb.fireRate = c.fireRate; });
    w.StepSeconds(kReady);
    r.weapon->InitializeWeapon();  // the selection: strings restart only after a pause of a fire interval
    r.HoldFire(true);
    w.StepSeconds(c.hold);
    EXPECT_GE(r.Shots(), c.minShots);
    EXPECT_LE(r.Shots(), c.maxShots);
  }
}

TEST(WeaponFireModesTest, TheModeKeyCyclesSelectableWeaponsWithAClick) {
  struct Step {
    bool semiAuto;
    bool burstFire;
    // This depends on the step taken and not only on the mode reached: automatic expects 6.5 when
    // it comes from semi, but 3.5 when it comes from burst.
    float reduction;
  };
  struct Case {
    const char* label;
    bool selectable;
    bool burstAndAuto;
    std::vector<Step> steps;  // the mode after each press
  };
  const Case cases[] = {
      {"semi, burst, automatic and back", true, true,
       {{false, true, 6.5f}, {false, false, 3.5f}, {true, false, 3.5f}, {false, true, 6.5f}}},
      {"semi and automatic", true, false, {{false, false, 6.5f}, {true, false, 3.5f}, {false, false, 6.5f}}},
      {"not selectable", false, true, {{true, false, 3.5f}, {true, false, 3.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      // Each case starts in semi, so the first entry of its steps is the mode that follows semi.
      // The row that is not selectable still has burstAndAuto set, which shows that
      // fireModeSelectable alone blocks the key.
      wb.semiAuto = true;
      wb.fireModeSelectable = c.selectable;
      wb.burstAndAuto = c.burstAndAuto;
    });
    w.StepSeconds(kReady);
    int clicks = 0;
    for (const Step& s : c.steps) {
      r.input->fireModePress = true;
      w.StepFrames(3);  // held: one toggle per press
      r.input->fireModePress = false;
      // A frame with the key up makes the next pass a new press; otherwise the key would count as
      // still held and the mode would stay.
      w.StepFrames(1);
      // PlayCount runs on over the whole case, so it is compared with a running total. That total
      // stays 0 for a weapon that is not selectable, which must not click either.
      if (c.selectable) ++clicks;
      EXPECT_EQ(r.weapon->semiAuto, s.semiAuto);
      EXPECT_EQ(r.weapon->burstFire, s.burstFire);
      EXPECT_FLOAT_EQ(r.weapon->muzzleFlashReduction, s.reduction);
      EXPECT_EQ(r.otherfx->PlayCount("noammo"), clicks);
    }
  }
}

TEST(WeaponFireModesTest, ModesDoNotChangeWhileReloadingOrLowered) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) {
    wb.semiAuto = true;
    wb.fireModeSelectable = true;
  });
  w.StepSeconds(kReady);
  // The climb flags go with canShoot because the gate works canShoot out again from the walker's
  // state. A walker who just stands would raise the weapon during the next frames and let the key
  // through.
  r.weapon->canShoot = false;
  r.walker->hideWeapon = true;
  r.walker->lowerGunForClimb = true;
  r.input->fireModePress = true;
  w.StepFrames(2);
  EXPECT_TRUE(r.weapon->semiAuto);
  // The click accompanies a change of mode, so its absence confirms that the press was ignored
  // altogether.
  EXPECT_EQ(r.otherfx->PlayCount("noammo"), 0);
}

TEST(WeaponFireModesTest, AnEmptyClipDoesNotFire) {
  for (const bool clipWeapon : {true, false}) {
    SCOPED_TRACE(clipWeapon ? "clip weapon" : "weapon without clip");
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.doReload = clipWeapon;
      wb.nonReloadWeapon = !clipWeapon;
      wb.bulletsLeft = 0;
      // The clip weapon keeps 50 in reserve, so the empty clip alone must stop the shot. The
      // weapon without a clip draws on ammo, which therefore has to be 0 as well.
      wb.ammo = clipWeapon ? 50 : 0;
    });
    w.StepSeconds(kReady);
    r.weapon->Fire();
    EXPECT_EQ(r.Shots(), 0);
    // Init leaves -1 here, so the unchanged value shows that Fire turned back before it recorded
    // the start of a shot.
    EXPECT_FLOAT_EQ(r.weapon->shootStartTime, -1);
  }
}

// waterFireState is the latch behind the single click: it is set by the first click, stays set
// while the trigger is held, and is cleared by the release so that the next press clicks again.
TEST(WeaponFireModesTest, UnderwaterAWeaponThatCannotFireThereClicksOncePerPress) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) { wb.fireableUnderwater = false; });
  w.StepSeconds(kReady);
  r.walker->holdingBreath = true;
  for (int press = 1; press <= 2; ++press) {
    r.HoldFire(true);
    w.StepSeconds(0.5f);
    // The count adds up over both presses, so it must equal the number of the press. A click
    // repeated during the 0.5 s hold would push it above that.
    EXPECT_EQ(r.otherfx->PlayCount("noammo"), press);
    EXPECT_TRUE(r.weapon->waterFireState);
    r.HoldFire(false);
    w.StepFrames(2);
    EXPECT_FALSE(r.weapon->waterFireState);
  }
  EXPECT_EQ(r.Shots(), 0);
  // A weapon made for water fires there unless the walker lowers it for swimming.
  r.weapon->fireableUnderwater = true;
  // The walker is still holding his breath here, so the shots below come from the weapon's own
  // setting and not from leaving the water.
  r.walker->lowerGunForSwim = false;
  r.HoldFire(true);
  w.StepSeconds(0.3f);
  EXPECT_GT(r.Shots(), 0);
}

// Each refused case breaks just one condition: 3 in the clip is below 4 although 2 s have passed,
// and 6 is enough but 1 s is too soon. Only 4 after 2 s meets both.
TEST(WeaponFireModesTest, ThePerShellReloadLetsAShotThroughOnlyWithAFullEnoughClip) {
  struct Case {
    int bulletsLeft;
    float sinceLastShell;
    bool wantShot;
  };
  // bulletsToReload 2: the clip must hold at least 4, and reloadTime must have passed.
  for (const Case c : {Case{4, 2.0f, true}, Case{3, 2.0f, false}, Case{6, 1.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.bulletsLeft << " in the clip, " << c.sinceLastShell << " s");
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.bulletsPerClip = 8;
      wb.bulletsToReload = 2;
      wb.bulletsLeft = c.bulletsLeft;
    });
    // After 3 s, even a reload end set 2 s back still lies later than the weapon's set-up.
    w.StepSeconds(3);
    r.sights->reloading = true;
    r.weapon->reloadEndTime = engine::Time::time - c.sinceLastShell;
    r.weapon->Fire();
    EXPECT_EQ(r.Shots(), c.wantShot ? 1 : 0);
    if (c.wantShot) {
      // The shot also ends the reload, so the flag, the shell count and the end time must all be
      // reset together.
      EXPECT_FALSE(r.sights->reloading);
      EXPECT_EQ(r.weapon->bulletsReloaded, 0);
      EXPECT_FLOAT_EQ(r.weapon->reloadEndTime, -16);
    }
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// At 0.1 s a shot, a 1.5 s hold has room for about 15 shots, so a count of exactly 3 or 5 shows
// that the burst stopped by itself and not for lack of time.
TEST(WeaponBurstTest, HoldingTheTriggerFiresOneBurstThenWaitsForANewPress) {
  for (const int burst : {3, 5}) {
    SCOPED_TRACE(testing::Message() << "burst of " << burst);
    testing_support::TestWorld w;
    auto r = weapon_rig::BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.burstFire = true;
      wb.burstShots = burst;
      wb.fireRate = 0.1f;
    });
    w.StepSeconds(kReady);
    r.HoldFire(true);
    w.StepSeconds(1.5f);
    EXPECT_EQ(r.Shots(), burst);
    EXPECT_FALSE(r.weapon->burstState);
    r.HoldFire(false);
    w.StepFrames(2);
    r.HoldFire(true);
    w.StepSeconds(1.5f);
    EXPECT_EQ(r.Shots(), 2 * burst);
    // The rig's clip starts at 30 and each shot takes one cartridge: two bursts of 3 leave 24, two
    // of 5 leave 20.
    EXPECT_EQ(r.weapon->bulletsLeft, 30 - 2 * burst);
  }
}

TEST(WeaponBurstTest, LoweringTheWeaponEndsTheBurst) {
  testing_support::TestWorld w;
  auto r = weapon_rig::BuildRig("M1911", [](WeaponBehavior& wb) {
    wb.burstFire = true;
    wb.burstShots = 5;
    wb.fireRate = 0.2f;
  });
  w.StepSeconds(kReady);
  r.HoldFire(true);
  // At 0.2 s a shot this stops partway through the five.
  w.StepSeconds(0.3f);
  const int fired = r.Shots();
  // Both bounds must hold before going on: with no shot, or with all five, there would be no
  // running burst for the climb to end.
  ASSERT_GT(fired, 0);
  ASSERT_LT(fired, 5);
  r.walker->hideWeapon = true;  // a climb lowers the weapon
  w.StepFrames(1);
  EXPECT_FALSE(r.weapon->burstState);
  EXPECT_EQ(r.weapon->burstShotsFired, 0);
  r.walker->hideWeapon = false;
  w.StepSeconds(1);
  EXPECT_EQ(r.Shots(), fired);  // the held trigger does not start another burst
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(WeaponModelPartsTest, TwinPistolsAlternateBarrelsByTheCartridgesLeft) {
  testing_support::TestWorld w;
  auto r = weapon_rig::BuildRig("DualM1911", [](WeaponBehavior& wb) {
    wb.semiAuto = true;
    wb.DualGun_MuzzleLeftPos = {-0.1f, 0, 0.3f};
    wb.DualGun_MuzzleRightPos = {0.1f, 0, 0.3f};
  });
  // The muzzle is a child of the gun, so its local position can be compared directly with the two
  // DualGun positions.
  engine::GameObject* muzzle = Obj("Muzzle").Build(r.gun->transform());
  r.weapon->muzzleFlash = muzzle->transform();
  r.weapon->bulletsLeft = 5;
  w.StepSeconds(kReady);
  for (int press = 0; press < 2; ++press) {
    r.HoldFire(true);
    w.StepFrames(2);
    r.HoldFire(false);
    // The pause lets the fire interval pass, so that the second press is not swallowed.
    w.StepSeconds(0.3f);
  }
  // 5 left (odd): the left barrel with "Fire2"; then 4 left: the right barrel with "Fire".
  EXPECT_EQ(r.meshAnimator->TriggerCount("Fire2"), 1);
  EXPECT_EQ(r.meshAnimator->TriggerCount("Fire"), 1);
  EXPECT_EQ(r.meshAnimator->lastTrigger(), "Fire");
  // Only the last shot's side can be read here: 0.1 is the right barrel, while the first shot had
  // moved the muzzle to -0.1.
  EXPECT_FLOAT_EQ(muzzle->transform()->localPosition().x, 0.1f);
}

TEST(WeaponModelPartsTest, TheLauncherHidesItsRocketAndShowsItAgainWhileAmmoLasts) {
  for (const int reserve : {3, 0}) {
    SCOPED_TRACE(testing::Message() << "reserve " << reserve);
    testing_support::TestWorld w;
    auto r = weapon_rig::BuildRig("RPG", [&](WeaponBehavior& wb) {
      wb.semiAuto = true;
      wb.bulletsLeft = 1;
      wb.bulletsPerClip = 1;
      wb.ammo = reserve;
    });
    r.weapon->Rocket = Obj("Rocket").Build(r.gun->transform());
    w.StepSeconds(kReady);
    // With a clip of one, this shot empties the weapon. Whether the rocket comes back then depends
    // on the reserve alone: it returns with 3 left and stays hidden with 0.
    r.weapon->Fire();
    w.StepFrames(2);
    EXPECT_FALSE(r.weapon->Rocket->activeSelf());
    w.StepSeconds(1);
    EXPECT_EQ(r.weapon->Rocket->activeSelf(), reserve > 0);
  }
}

TEST(WeaponModelPartsTest, TheHeavyGunsBarrelSpinsWhileFiringAndStopsAfterTheRelease) {
  testing_support::TestWorld w;
  auto r = weapon_rig::BuildRig("HMG2");
  engine::GameObject* barrel =
      Obj("Barrel").With<engine::Animator>().With<engine::AudioSource>().Build(r.gun->transform());
  r.weapon->HMG2Barrel = barrel;
  w.StepSeconds(kReady);
  r.HoldFire(true);
  w.StepSeconds(0.5f);
  EXPECT_TRUE(barrel->GetComponent<engine::Animator>()->enabled());
  r.HoldFire(false);
  w.StepSeconds(0.2f);
  // The barrel runs on briefly after the release. It still sounds at 0.2 s and is off at 0.4 s, so
  // the delay before it stops must lie between the two.
  EXPECT_TRUE(barrel->GetComponent<engine::AudioSource>()->enabled());
  w.StepSeconds(0.2f);
  EXPECT_FALSE(barrel->GetComponent<engine::Animator>()->enabled());
  EXPECT_FALSE(barrel->GetComponent<engine::AudioSource>()->enabled());
}

}  // namespace
}  // namespace game
