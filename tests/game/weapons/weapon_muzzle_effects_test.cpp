// The muzzle flash, muzzle smoke, barrel smoke and tracers of a shot.
#include <gtest/gtest.h>

#include "game/weapons/effects_rig.h"

namespace game {
namespace {

using testing_rig::BuildEffectsRig;
using testing_rig::EffectsRig;

// Frames of 1/64 s keep every clock value exact, so the smoke's 0.45 s edges are sharp.
constexpr float kDt = 1.0f / 64;
constexpr float kSettle = 0.5f;

// The barrel smoke tests set the trigger and the walker themselves: the weapon's own tick stays out.
void StopWeaponTicks(EffectsRig& r) { r.level->GetComponent<testing_rig::WeaponDriver>()->SetEnabled(false); }

TEST(WeaponMuzzleEffectsTest, TheFlashShowsWithARandomAlphaAndFadesOut) {
  testing_support::TestWorld w(kDt);
  EffectsRig r = BuildEffectsRig();
  w.StepSeconds(kSettle);
  r.weapon->StartCoroutine("MuzzFlash");
  EXPECT_TRUE(r.flash->enabled());
  const float alpha = r.weapon->muzzleFlashColor.a;
  EXPECT_GE(alpha, 0.4f);
  EXPECT_LE(alpha, 0.5f);
  EXPECT_EQ(r.flash->material()->GetColor("_TintColor").a, alpha);
  // 6.5 per second: gone in well under 0.1 s, then the renderer is switched off.
  w.StepSeconds(0.15f);
  EXPECT_EQ(r.weapon->muzzleFlashColor.a, 0);
  EXPECT_FALSE(r.flash->enabled());
}

TEST(WeaponMuzzleEffectsTest, SmokeEmitsItsRateRoundedHalfToEven) {
  struct Case {
    float rate;
    int emitted;
  };
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.5f, 0}, Case{4.4f, 4}, Case{7.6f, 8}}) {
    SCOPED_TRACE(c.rate);
    testing_support::TestWorld w(kDt);
    EffectsRig r = BuildEffectsRig();
    r.muzzleSmoke->emission.rateOverTime.constant = c.rate;
    w.StepSeconds(kSettle);
    r.weapon->StartCoroutine("MuzzFlash");
    EXPECT_EQ(r.muzzleSmoke->totalEmitted(), c.emitted);
  }
}

TEST(WeaponMuzzleEffectsTest, MuzzleSmokeSitsAtTheCameraOffsetsUnlessHoldingBreath) {
  testing_support::TestWorld w(kDt);
  EffectsRig r = BuildEffectsRig();
  WeaponBehavior& wb = *r.weapon;
  wb.muzzleSmokeOffset = {0.1f, 0.2f, 0.5f};
  wb.smokeForward = 0.25f;
  wb.weaponLookDirection = {0, 0, 1};
  w.StepSeconds(kSettle);
  const engine::Transform& cam = *r.camera->transform();
  struct Case {
    bool zoomed;
    engine::Vector3 expected;
  };
  for (const Case c : {Case{false, cam.position() + cam.right() * 0.1f + cam.up() * 0.2f + cam.forward() * 0.25f +
                                       engine::Vector3{0, 0, 0.5f}},
                       Case{true, cam.position() + cam.forward() * 0.25f + engine::Vector3{0, 0, 0.5f}}}) {
    r.player->zoomed = c.zoomed;
    wb.StartCoroutine("MuzzFlash");
    const engine::Vector3 at = r.muzzleSmoke->transform()->position();
    EXPECT_NEAR(glm::distance(at, c.expected), 0, 1e-4f) << "zoomed " << c.zoomed;
  }
  EXPECT_EQ(r.muzzleSmoke->emitCalls(), 2);
  r.walker->holdingBreath = true;
  wb.StartCoroutine("MuzzFlash");
  EXPECT_EQ(r.muzzleSmoke->emitCalls(), 2);
}

// Barrel smoke: emitted from 0.45 s after the shot until its duration has passed since the shot.
TEST(WeaponMuzzleEffectsTest, BarrelSmokeDurationsAtOrBelowTheDelayEmitNothing) {
  struct Case {
    float duration;
    bool emits;
  };
  for (const Case c : {Case{0.35f, false}, Case{0.45f, false}, Case{0.6f, true}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.duration);
    testing_support::TestWorld w(kDt);
    EffectsRig r = BuildEffectsRig();
    StopWeaponTicks(r);
    r.weapon->barrelSmokeDuration = c.duration;
    r.weapon->bulletsJustFired = 1;
    w.StepSeconds(kSettle);
    r.weapon->StartCoroutine("MuzzFlash");
    EXPECT_TRUE(r.weapon->barrelSmokeActive);
    w.StepSeconds(0.4f);
    EXPECT_EQ(r.barrelSmoke->emitCalls(), 0);
    w.StepSeconds(c.duration);
    EXPECT_EQ(r.barrelSmoke->emitCalls() > 0, c.emits);
    EXPECT_FALSE(r.weapon->barrelSmokeActive);
  }
}

TEST(WeaponMuzzleEffectsTest, ARunningBarrelSmokeIsNotRestartedByFurtherShots) {
  testing_support::TestWorld w(kDt);
  EffectsRig r = BuildEffectsRig();
  StopWeaponTicks(r);
  WeaponBehavior& wb = *r.weapon;
  wb.barrelSmokeDuration = 0.8f;
  wb.bulletsJustFired = 3;
  wb.barrelSmokeShots = 2;
  w.StepSeconds(kSettle);
  wb.StartCoroutine("MuzzFlash");
  w.StepSeconds(0.3f);
  wb.StartCoroutine("MuzzFlash");  // under way: no second run
  w.StepSeconds(0.55f);            // the first run has ended (0.85 s after it started)
  EXPECT_FALSE(wb.barrelSmokeActive);
  const int emitted = r.barrelSmoke->emitCalls();
  EXPECT_GT(emitted, 0);
  w.StepSeconds(0.5f);
  EXPECT_EQ(r.barrelSmoke->emitCalls(), emitted);

  // Once it has ended, the next shot starts another; too few shots in the string start none.
  wb.StartCoroutine("MuzzFlash");
  EXPECT_TRUE(wb.barrelSmokeActive);
  w.StepSeconds(1);
  EXPECT_GT(r.barrelSmoke->emitCalls(), emitted);
  wb.bulletsJustFired = 1;
  wb.StartCoroutine("MuzzFlash");
  EXPECT_FALSE(wb.barrelSmokeActive);
}

TEST(WeaponMuzzleEffectsTest, BarrelSmokeEndsOnSprintAndWaitsOutTheFirstMomentOfFire) {
  testing_support::TestWorld w(kDt);
  EffectsRig r = BuildEffectsRig();
  StopWeaponTicks(r);
  WeaponBehavior& wb = *r.weapon;
  wb.barrelSmokeDuration = 2;
  wb.bulletsJustFired = 1;
  w.StepSeconds(kSettle);
  wb.StartCoroutine("MuzzFlash");
  w.StepSeconds(0.5f);
  const int before = r.barrelSmoke->emitCalls();
  EXPECT_GT(before, 0);

  // The trigger held and a shot just fired: no smoke this frame, the run goes on.
  r.input->fireHold = true;
  wb.shootStartTime = engine::Time::time;
  w.StepFrames(1);
  EXPECT_EQ(r.barrelSmoke->emitCalls(), before);
  r.input->fireHold = false;
  w.StepFrames(1);
  EXPECT_EQ(r.barrelSmoke->emitCalls(), before + 1);

  r.walker->sprintActive = true;
  w.StepFrames(2);
  EXPECT_FALSE(wb.barrelSmokeActive);
  r.walker->sprintActive = false;
  const int atSprint = r.barrelSmoke->emitCalls();
  w.StepSeconds(0.5f);
  EXPECT_EQ(r.barrelSmoke->emitCalls(), atSprint);
}

TEST(WeaponMuzzleEffectsTest, TracersStartAtTheCameraOffsetsAlongTheAim) {
  testing_support::TestWorld w(kDt);
  EffectsRig r = BuildEffectsRig();
  WeaponBehavior& wb = *r.weapon;
  wb.tracerOffset = {0.1f, -0.05f, 0.3f};
  wb.smokeForward = 0.2f;
  wb.tracerDist = 4;
  wb.tracerSwimDist = 2;
  wb.weaponLookDirection = {0, 0, 1};
  w.StepSeconds(kSettle);
  const engine::Transform& cam = *r.camera->transform();
  r.player->zoomed = true;  // zoomed: no sideways offset, the vertical one stays
  wb.StartCoroutine(wb.EmitTracers({0.01f, 0, 0}));
  ASSERT_EQ(r.tracers->tracers.size(), 1u);
  const auto& t = r.tracers->tracers[0];
  const engine::Vector3 expected = cam.position() + cam.up() * -0.05f + cam.forward() * 0.2f + engine::Vector3{0, 0, 0.3f};
  EXPECT_NEAR(glm::distance(t.position, expected), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(wb.tracerOrigin, expected), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(t.direction, engine::Vector3{0.01f, 0, 1}), 0, 1e-6f);
  EXPECT_EQ(t.dist, 4);
  EXPECT_EQ(t.swimDist, 2);
}

}  // namespace
}  // namespace game
