// The virtual joystick's axes: fed by the input store's injection, within the stick's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/packages/joystick/Joystick.h"
#include "support/TestWorld.h"

namespace {

using engine::InputSystem;
using engine::joystick::Joystick;

TEST(JoystickTest, ReadsTheInjectedAxesWithinTheSticksReach) {
  testing_support::TestWorld w;
  InputSystem& in = w.world().GetSystem<InputSystem>();
  EXPECT_EQ(Joystick::GetAxis("Vertical"), 0) << "let go before any injection";
  struct Row {
    float injected, read;
  };
  const Row rows[] = {{0.5f, 0.5f}, {-0.25f, -0.25f}, {1, 1}, {3, 1}, {-7, -1}, {0, 0},
                      {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.injected);
    in.SetAxis("Vertical", r.injected);
    in.SetAxis("Horizontal", -r.injected);
    EXPECT_EQ(Joystick::GetAxis("Vertical"), r.read);
    EXPECT_EQ(Joystick::GetAxis("Horizontal"), r.read == 0 ? 0 : -r.read);
  }
  // The same store as the engine's axes, read at once and kept across frames.
  in.SetAxis("Vertical", 0.75f);
  EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0.75f);
  w.StepFrames(3);
  EXPECT_EQ(Joystick::GetAxis("Vertical"), 0.75f);
  EXPECT_EQ(Joystick::GetAxis("Joystick Move Y"), 0) << "an axis never injected";
}

TEST(JoystickTest, ReadsNothingWithoutAWorld) { EXPECT_EQ(Joystick::GetAxis("Vertical"), 0); }

}  // namespace
