/*
 * Turns the screen rectangle that ScreenRectOf computes into the views game code asks for: a
 * pivot-relative rectangle, four screen corners and a screen point in local space. Nothing is
 * cached, so each call follows the current layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectLayout.h"

namespace engine {

Rect RectTransform::rect() const {
  const ScreenRect s = ScreenRectOf(*transform());
  // The pivot is the local origin: a 200 x 50 element with pivot (0.5, 0) gives x -100, y 0.
  return {-pivot.x * s.width, -pivot.y * s.height, s.width, s.height};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const ScreenRect s = ScreenRectOf(*transform());
  corners[0] = {s.x, s.y, 0};
  corners[1] = {s.x, s.y + s.height, 0};
  corners[2] = {s.x + s.width, s.y + s.height, 0};
  corners[3] = {s.x + s.width, s.y, 0};
}

Vector3 RectTransform::InverseTransformPoint(const Vector3& world) const {
  const ScreenRect s = ScreenRectOf(*transform());
  // Subtracts the pivot's screen position, left or bottom edge plus the pivot's share of the size.
  return {world.x - (s.x + pivot.x * s.width), world.y - (s.y + pivot.y * s.height), world.z};
}

KESTREL_COMPONENT(RectTransform, Component) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("pivot", &RectTransform::pivot);
}

}  // namespace engine
