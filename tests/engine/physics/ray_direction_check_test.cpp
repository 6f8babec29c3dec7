#include "engine/physics/RayDirectionCheck.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestWorld.h"

namespace physics_test {
namespace {

using namespace engine;

// A caller casting every frame: one warning per stretch without a usable direction.
TEST(RayDirectionCheck, WarnsOncePerStretchWithoutADirection) {
  testing_support::TestWorld w;
  RayDirectionCheck use("FPSPlayer use ray");
  RayDirectionCheck other("Other ray");
  struct Frame {
    Vector3 direction;
    bool usable;
    int warningsAfter;
  } frames[] = {
      {{0, 0, 0}, false, 1},                // the first refusal warns
      {{0, 0, 0}, false, 1},                // and the next ones do not
      {{1e-7f, 0, 0}, false, 1},            // too short to have a direction
      {{std::nanf(""), 0, 1}, false, 1},    // not a number
      {{0, 0, 1}, true, 1},                 // usable again
      {{0, 2, 0}, true, 1},                 // any length
      {{0, 0, 0}, false, 2},                // a new stretch warns again
      {{0, 0, INFINITY}, false, 2},
  };
  for (const Frame& f : frames) {
    EXPECT_EQ(use.Usable(f.direction), f.usable);
    int warnings = 0;
    for (const auto& line : w.logs())
      if (line.level == LogLevel::Warning) {
        EXPECT_EQ(line.text, "FPSPlayer use ray: no look direction");
        ++warnings;
      }
    EXPECT_EQ(warnings, f.warningsAfter);
  }
  // Each caller is told on its own.
  w.ClearLogs();
  EXPECT_FALSE(other.Usable({0, 0, 0}));
  ASSERT_EQ(w.logs().size(), 1u);
  EXPECT_EQ(w.logs()[0].text, "Other ray: no look direction");
}

}  // namespace
}  // namespace physics_test
