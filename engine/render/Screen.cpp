/*
 * Keeps the screen size, full-screen flag and sleep timeout as static state that SetResolution
 * changes after checking the size.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {

int Screen::width = 1920;
int Screen::height = 1080;
bool Screen::fullScreen = true;
int Screen::sleepTimeout = SleepTimeout::SystemSetting;

void Screen::SetResolution(int w, int h, bool fullscreen) {
  if (w < 1 || h < 1) {
    Log::Warning("Screen.SetResolution: refused " + std::to_string(w) + " x " + std::to_string(h));
    return;
  }
  width = w;
  height = h;
  fullScreen = fullscreen;
}

// Repeats the initial values defined above, so a changed default must be changed in both places.
KESTREL_STATICS(Screen) {
  Screen::width = 1920;
  Screen::height = 1080;
  Screen::fullScreen = true;
  Screen::sleepTimeout = SleepTimeout::SystemSetting;
}

}  // namespace engine
