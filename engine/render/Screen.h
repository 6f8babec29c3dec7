#pragma once
// The screen the game draws to. Headless there is no display, so the size is a setting
// (a landscape phone, 1920 x 1080, unless a test or the runner says otherwise).
namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Screen {
  static int width;
  static int height;
  static bool fullScreen;  // true at program load, as on a phone
  static int sleepTimeout; // SleepTimeout::SystemSetting at program load

  // The resolution the screen shows now.
  static Resolution currentResolution() { return {width, height, 60}; }
  // Changes the drawing size (width and height above) and the full-screen flag; sizes below 1 are
  // refused with a warning.
  static void SetResolution(int w, int h, bool fullscreen);
};

}  // namespace engine
