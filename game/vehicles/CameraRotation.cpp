/*
 * Turns the drag of the first touch into yaw and pitch. The start of a touch stores the finger's
 * point and both angles, and each move computes the rotation from that stored start, so frame
 * steps add up no error and a new drag continues from the last angles.
 */
#include "game/vehicles/CameraRotation.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void CameraRotation::Start() {
  // Both angles begin at zero rather than at the object's own rotation, which the first move
  // replaces.
  xAngle = 0;
  yAngle = 0;
}

void CameraRotation::Update() {
  if (engine::Input::touchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    firstpoint = {touch.position.x, touch.position.y, 0};
    xAngTemp = xAngle;
    yAngTemp = yAngle;
  }
  if (touch.phase == engine::TouchPhase::Moved) {
    secondpoint = {touch.position.x, touch.position.y, 0};
    // A drag across the whole width is half a turn; an upward drag tilts the view up.
    xAngle = xAngTemp + (secondpoint.x - firstpoint.x) * 180.0f / static_cast<float>(engine::Screen::width);
    // On a screen 1000 high, a y that is 200 above the start changes the pitch by -18 degrees.
    yAngle = yAngTemp + (secondpoint.y - firstpoint.y) * -90.0f / static_cast<float>(engine::Screen::height);
    transform()->SetRotation(engine::Euler(yAngle, xAngle, 0));
  }
}

KESTREL_COMPONENT(CameraRotation, Behaviour) {
  t.Field("firstpoint", &CameraRotation::firstpoint);
  t.Field("secondpoint", &CameraRotation::secondpoint);
  t.Field("xAngle", &CameraRotation::xAngle);
  t.Field("yAngle", &CameraRotation::yAngle);
  t.Field("xAngTemp", &CameraRotation::xAngTemp);
  t.Field("yAngTemp", &CameraRotation::yAngTemp);
}

}  // namespace game
