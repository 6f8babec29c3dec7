#pragma once
// The on-screen virtual joystick package: the stick's named axes, "Horizontal" (-1 left to +1
// right) and "Vertical" (-1 back to +1 forward), 0 while the stick is let go. Headless, the stick
// is fed by the same injection store as engine::Input (InputSystem::SetAxis in tests, the runner's
// axis steps; in a window the arrow keys, see engine/display/DesktopInput.h), so one injection
// reaches both. Each axis reads within -1..1, as far as the stick goes.
#include <string_view>

namespace engine::joystick {

class Joystick {
 public:
  // 0 for a name never injected, and with no world running.
  static float GetAxis(std::string_view name);
};

}  // namespace engine::joystick
