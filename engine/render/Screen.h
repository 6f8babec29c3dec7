#pragma once
// The screen the game draws to. Headless there is no display, so the size is a setting
// (a landscape phone, 1920 x 1080, unless a test or the runner says otherwise).
namespace engine {

struct Screen {
  static int width;
  static int height;
};

}  // namespace engine
