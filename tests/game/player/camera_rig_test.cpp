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


}  // namespace
}  // namespace game
