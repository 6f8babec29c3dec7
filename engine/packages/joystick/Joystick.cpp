/*
 * Passes engine input axes through as stick axes.
 */
#include "engine/packages/joystick/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine::joystick {

float Joystick::GetAxis(std::string_view name) {
  const float value = Input::GetAxis(name);
  // clamp would hand NaN back, since its comparisons are false.
  if (std::isnan(value)) return 0;
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace engine::joystick
