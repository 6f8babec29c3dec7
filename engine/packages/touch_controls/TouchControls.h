#pragma once
// The touch-controls package: the named axes and buttons the HUD's on-screen controls provide
// ("Fire", "Zoom", "Joystick Move X", "Mouse X" ...), keys and mouse buttons read through it,
// and the cursor lock and visibility. Headless, its controls are fed by the same injection store
// as engine::Input (see engine/input/Input.h for the frame rule), so one injection reaches both.
#include <string_view>

#include "engine/input/Input.h"

namespace engine::touch {

class TouchControls {
 public:
  static float GetAxis(std::string_view name) { return Input::GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return Input::GetAxisRaw(name); }
  static bool GetButton(std::string_view name) { return Input::GetButton(name); }
  static bool GetButtonDown(std::string_view name) { return Input::GetButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return Input::GetButtonUp(name); }
  static bool GetKey(KeyCode key) { return Input::GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return Input::GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return Input::GetKeyUp(key); }
  static bool GetMouseButton(int button) { return Input::GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return Input::GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return Input::GetMouseButtonUp(button); }

  // Cursor state of the current world (unlocked and visible at start; no world: ignored).
  static void SetCursorLocked(bool locked);
  static bool IsCursorLocked();
  static void SetCursorVisible(bool visible);
  static bool IsCursorVisible();
};

}  // namespace engine::touch
