// The weapon's set-up from its editor values and the draw on selection.
#include <gtest/gtest.h>

#include "game/weapons/weapon_rig.h"

namespace game {
namespace {

using weapon_rig::BuildRig;

// The first four numbers are the editor values, the last two what Init should make of them.
struct ClipCase {
  const char* label;
  int bulletsLeft;
  int bulletsPerClip;
  int bulletsToReload;
  float meleeSwingDelay;
  int wantLeft;
  int wantToReload;
};

// Both values are held between 0 and the clip size: 45 of 30 becomes 30, -5 becomes 0, and a
// reload amount of 50 for a clip of 8 becomes 8. A melee weapon skips its own count and starts
// with a full clip.
TEST(WeaponInitTest, ClipAndReloadAmountAreClampedToTheClip) {
  const ClipCase cases[] = {
      {"a clip above its size starts full", 45, 30, 30, 0, 30, 30},
      {"a negative clip starts empty", -5, 30, 30, 0, 0, 30},
      {"a melee weapon always starts full", 0, 1, 1, 0.4f, 1, 1},
      {"a reload amount above the clip reloads whole clips", 10, 8, 50, 0, 8, 8},
      {"a negative reload amount becomes 0", 4, 8, -3, 0, 4, 0},
      {"a per-shell amount below the clip stays", 2, 8, 1, 0, 2, 1},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.bulletsLeft = c.bulletsLeft;
      wb.bulletsPerClip = c.bulletsPerClip;
      wb.bulletsToReload = c.bulletsToReload;
      wb.meleeSwingDelay = c.meleeSwingDelay;
    });
    w.StepSeconds(0.3f);
    EXPECT_EQ(r.weapon->bulletsLeft, c.wantLeft);
    EXPECT_EQ(r.weapon->bulletsToReload, c.wantToReload);
  }
}

TEST(WeaponInitTest, InitRunsAFifthOfASecondAfterTheFirstFrameAndPreparesTheWeapon) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) {
    wb.bulletsLeft = 12;
    // Together with the 12 in the clip this gives the slider its range of 12 + 40 = 52.
    wb.ammo = 40;
    // Bit 18 is included so that the test can see it removed: the liquid mask is the bullet mask
    // without that layer.
    wb.bulletMask = (1 << 0) | (1 << 13) | (1 << 18);
    wb.shotSpread = 0.03f;
    wb.PistolSprintAnim = true;
    wb.silentShots = true;
    wb.gunAnglesTarget = {0, 10, 0};
  });
  r.armoury->FireProjectile = true;
  w.StepSeconds(0.1f);
  // Init sets Instance, so while it is empty at 0.1 s the set-up has not run yet.
  EXPECT_FALSE(WeaponBehavior::Instance);
  w.StepSeconds(0.2f);

  const WeaponBehavior& wb = *r.weapon;
  EXPECT_EQ(WeaponBehavior::Instance.get(), r.weapon);
  EXPECT_FALSE(r.armoury->FireProjectile);
  EXPECT_EQ(wb.liquidMask.value, (1 << 0) | (1 << 13));
  EXPECT_FLOAT_EQ(wb.shootStartTime, -1);
  EXPECT_FLOAT_EQ(wb.shotSpreadAmt, 0.03f);
  // The shorter recovery comes from PistolSprintAnim; without it the value would be 0.4.
  EXPECT_FLOAT_EQ(wb.recoveryTimeAmt, 0.2f);
  EXPECT_TRUE(wb.initialSilentShots);
  EXPECT_EQ(wb.firefx.get(), r.firefx);
  EXPECT_EQ(wb.otherfx.get(), r.otherfx);
  EXPECT_EQ(r.firefx->clip.get(), r.fireSnd.get());
  EXPECT_EQ(wb.AmmoText1.get(), r.ammoText);
  EXPECT_EQ(wb.capsule.get(), r.body->GetComponent<engine::CapsuleCollider>());
  // HUD: the slider's range is clip plus reserve, the texts show both counts.
  EXPECT_FLOAT_EQ(r.ammoSlider->maxValue(), 52);
  EXPECT_EQ(r.hud->RemainingBullets->text, "40");
  EXPECT_EQ(r.hud->CurrentBullets->text, "12");
  // The size is asserted because the next line reads entry 0, which must exist.
  ASSERT_EQ(OptimizeCodeForPlayer::instance->weaponBehaviour.size(), 1u);
  EXPECT_EQ(OptimizeCodeForPlayer::instance->weaponBehaviour[0].get(), r.weapon);
}

TEST(WeaponInitTest, MuzzleFadeRateFollowsTheFireModeAndPellets) {
  struct Case {
    bool semiAuto;
    int pellets;
    float want;
  };
  for (const Case c : {Case{false, 1, 6.5f}, Case{true, 1, 3.5f}, Case{true, 8, 2}, Case{false, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "semi " << c.semiAuto << " pellets " << c.pellets);
    testing_support::TestWorld w;
    auto r = BuildRig("M1911", [&](WeaponBehavior& wb) {
      wb.semiAuto = c.semiAuto;
      wb.projectileCount = c.pellets;
    });
    w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(r.weapon->muzzleFlashReduction, c.want);
  }
}

TEST(WeaponInitTest, ASecondInitDoesNotMakeTheDispatcherTickTheWeaponTwice) {
  testing_support::TestWorld w;
  auto r = BuildRig();
  w.StepSeconds(0.3f);
  // Init is what enters the weapon in the dispatcher's list, so a repeated call must find the
  // existing entry and leave it alone.
  r.weapon->Init();
  EXPECT_EQ(OptimizeCodeForPlayer::instance->weaponBehaviour.size(), 1u);
}

TEST(WeaponInitTest, ABundleWeaponWaitsForTheArmouryToInitialiseIt) {
  testing_support::TestWorld w;
  auto r = BuildRig("M1911", [](WeaponBehavior& wb) { wb.AddressableWeapon = true; });
  // Five times the usual delay before Init, so a weapon that started by itself would have been
  // entered by now.
  w.StepSeconds(1);
  EXPECT_TRUE(OptimizeCodeForPlayer::instance->weaponBehaviour.empty());
  EXPECT_FALSE(WeaponBehavior::Instance);
}

TEST(WeaponInitTest, WithoutALevelCameraInitReportsItAndTheWeaponStaysIdle) {
  testing_support::TestWorld w;
  auto r = BuildRig();
  // The camera is removed before the first frame is stepped, and so before Init looks for it.
  r.level->GetComponent<TempGameManager>()->CamObj = nullptr;
  r.HoldFire(true);
  w.StepSeconds(0.5f);
  EXPECT_TRUE(w.HasError("no level manager with a camera object"));
  // Init gives up before it enters the weapon in the list. With no ticks the held trigger is never
  // read, which is why no shot follows.
  EXPECT_TRUE(OptimizeCodeForPlayer::instance->weaponBehaviour.empty());
  EXPECT_EQ(r.Shots(), 0);
}

// The draw: within the first 2 s of a level the selected weapon is ready at once; later the
// ready sound and animation play and no shot leaves before the draw time.
TEST(WeaponInitTest, TheDrawDelaysShotsOnlyAfterTheLevelsFirstSeconds) {
  struct Case {
    const char* label;
    float selectAt;
    bool offhandThrow;
    bool wantReadySound;
    float wantReadyTime;
  };
  const Case cases[] = {
      {"selected early", 1.0f, false, false, 0},
      {"selected later", 3.0f, false, true, 0.6f},
      {"after an off-hand throw", 3.0f, true, false, 0.6f * 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = BuildRig();
    w.StepSeconds(c.selectAt);
    // The flag is raised only around the call, as during a change of weapon, and is lowered again
    // so that it does not affect the shots below.
    r.armoury->switching = true;
    r.weapon->isOffhandThrow = c.offhandThrow;
    r.weapon->InitializeWeapon();
    r.armoury->switching = false;
    EXPECT_EQ(r.otherfx->PlayCount("ready") == 1, c.wantReadySound);
    EXPECT_EQ(r.meshAnimator->TriggerCount("Ready") == 1, c.wantReadySound);
    // After an off-hand throw the draw is silent and takes 0.4 of its normal time, 0.24 s instead
    // of 0.6 s, but it still delays the shot.
    EXPECT_FLOAT_EQ(r.weapon->readyTimeAmt, c.wantReadyTime);
    EXPECT_FLOAT_EQ(r.weapon->firingPauseMinimumTime, r.weapon->fireRate);

    r.HoldFire(true);
    w.StepFrames(2);
    // Two frames are enough for a shot only if there is no draw time. In the other cases the
    // trigger stays held and the shot comes once that time has passed.
    EXPECT_EQ(r.Shots() > 0, c.wantReadyTime == 0);
    w.StepSeconds(c.wantReadyTime + 0.05f);
    EXPECT_GT(r.Shots(), 0);
  }
}

}  // namespace
}  // namespace game
