// Paused (time scale 0) or on a frame of no time, the view model stays exactly as it is.
#include <gtest/gtest.h>

#include "view_model_rig.h"

namespace game {
namespace {

using engine::Vector3;
using view_model_rig::BuildRig;
using view_model_rig::Rig;
using view_model_rig::SettleLevel;

TEST(ViewModelPause, NothingMovesWithoutTime) {
  for (bool zeroFrame : {false, true}) {
    SCOPED_TRACE(zeroFrame ? "zero frame time" : "time scale 0");
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.weaponPivot->deadzoneLooking = true;
    SettleLevel(w);
    // Everything has a reason to move: a turn, a push of the look stick, zoom and a walk.
    r.lookPivot->transform()->SetRotation(engine::Euler(5, 40, 0));
    r.input->lookX = 3;
    r.player->zoomed = true;
    r.walker->moving = true;
    const Vector3 gunPos = r.gun->transform()->localPosition();
    const engine::Quaternion container = r.weapons->transform()->rotation();
    const engine::Quaternion pivot = r.pivotObj->transform()->localRotation();
    const float fov = r.levelCamera->fieldOfView;
    const float sumX = r.weaponPivot->sumX;
    const float side = r.sights->side;
    if (zeroFrame) {
      w.SetDeltaTime(0);
    } else {
      w.SetTimeScale(0);
    }
    w.StepFrames(3);
    EXPECT_EQ(r.gun->transform()->localPosition(), gunPos);
    EXPECT_EQ(r.weapons->transform()->rotation(), container);
    EXPECT_EQ(r.pivotObj->transform()->localRotation(), pivot);
    EXPECT_EQ(r.levelCamera->fieldOfView, fov);
    EXPECT_EQ(r.weaponPivot->sumX, sumX);
    EXPECT_EQ(r.sights->side, side);
    EXPECT_EQ(r.Plays(*r.upSnd), 0);
  }
}

}  // namespace
}  // namespace game
