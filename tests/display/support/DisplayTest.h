#pragma once
// Fixture of the drawing tests: a hidden window with a GL 3.3 core context, and an off-screen
// target to draw into and read back. Without a display the tests are skipped, unless
// KESTREL_REQUIRE_DISPLAY is set (scripts/test.sh sets it when it runs them under Xvfb), when
// they fail instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/Window.h"
#include "engine/display/gl/Pixels.h"
#include "support/TestWorld.h"

namespace testing_support {

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::display::WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    if (!window.Open(settings, error)) {
      if (std::getenv("KESTREL_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << error;
    }
  }

  // A bound off-screen target of the given size.
  engine::display::RenderTarget& Target(int width, int height) {
    target = std::make_unique<engine::display::RenderTarget>(width, height);
    target->Bind();
    return *target;
  }

  static bool Near(const std::uint8_t* px, int r, int g, int b, int tolerance = 40) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
  }

  TestWorld w;  // before the window, so the world outlives no GL object it needs
  engine::display::Window window;
  std::unique_ptr<engine::display::RenderTarget> target;
};

}  // namespace testing_support
