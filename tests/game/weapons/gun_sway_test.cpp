// The weapon sway: its swing amounts per pose, the container following the view with its roll,
// and the swing of the sights from the lag of the view.
#include <gtest/gtest.h>

#include "view_model_rig.h"

namespace game {
namespace {

using engine::Vector3;
using view_model_rig::BuildRig;
using view_model_rig::Rig;
using view_model_rig::SettleLevel;

TEST(GunSway, SwingAmountsPerPoseWithTheZoomedSwayHalvedFirst) {
  struct Case {
    const char* name;
    bool running, zoomed, reloading;
    float swayVal, swingAmt, swingSpeed, rollSpeed;
  };
  // swayAmount 2, weapon sway 3 unzoomed and 5 zoomed, roll sway 4.
  for (const Case& c : {Case{"hip", false, false, false, 2, 0.035f * 2 * 3, 0.00015f * 2 * 3, 3 * 4 * 0.025f},
                        Case{"zoomed", false, true, false, 1, 0.025f * 1 * 5, 0.0001f * 1 * 5, 5 * 4 * 0.075f},
                        Case{"zoomed while reloading", false, true, true, 1, 0.035f * 3, 0.00015f * 3, 3 * 4 * 0.025f},
                        Case{"running", true, false, false, 2, 0.02f * 2 * 3, 0.000025f * 2 * 3, 0}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.sway->swayAmount = 2;
    r.sway->rollSwayAmount = 4;
    r.weapon->swayAmountUnzoomed = 3;
    r.weapon->swayAmountZoomed = 5;
    w.StepFrames(1);
    r.walker->canRun = c.running;
    r.player->zoomed = c.zoomed;
    r.sights->reloading = c.reloading;
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.sway->swayVal, c.swayVal);
    EXPECT_FLOAT_EQ(r.sway->swingAmt, c.swingAmt);
    EXPECT_FLOAT_EQ(r.sway->swingSpeed, c.swingSpeed);
    EXPECT_FLOAT_EQ(r.sway->rollSpeed, c.rollSpeed);
  }
}

TEST(GunSway, ContainerTakesTheViewWithTheLeanRoll) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  w.StepFrames(1);
  r.lookPivot->transform()->SetRotation(engine::Euler(10, 30, 0));
  r.walker->leanPos = 0.5f;
  w.StepFrames(1);
  const Vector3 angles = r.weapons->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 10, 1e-3f);
  EXPECT_NEAR(angles.y, 30, 1e-3f);
  EXPECT_NEAR(angles.z, 355, 1e-3f);
  EXPECT_FLOAT_EQ(r.sway->tempEulerAngles.z, -5);
}

TEST(GunSway, ATurnSwingsTheSightsWithinTheSwingAmount) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  SettleLevel(w);
  // A sharp turn right: the weapon swings left, clamped to the swing amount.
  r.lookPivot->transform()->SetRotation(engine::Euler(0, 40, 0));
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.sights->side, -r.sway->swingAmt);
  EXPECT_FLOAT_EQ(r.sights->raise, 0);
  // The lag catches up and the swing fades.
  w.StepSeconds(0.5f);
  EXPECT_NEAR(r.sights->side, 0, 1e-4f);

  // Right after a teleport or view change the swing keeps its value.
  r.sway->localSide = 0.01f;
  r.look->playerMovedTime = engine::Time::time;
  r.lookPivot->transform()->SetRotation(engine::Euler(0, 90, 0));
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.sights->side, 0.01f);
}

TEST(GunSway, DoesNothingWithoutAWeaponInHand) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  w.StepFrames(1);
  r.player->WeaponBehaviorComponent = nullptr;
  r.sights->side = 0.3f;
  r.lookPivot->transform()->SetRotation(engine::Euler(0, 40, 0));
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.sights->side, 0.3f);
  EXPECT_NEAR(r.weapons->transform()->eulerAngles().y, 0, 1e-4f);
}

}  // namespace
}  // namespace game
