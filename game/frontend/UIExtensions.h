#pragma once
// Scroll-view arithmetic shared by the menus: the bounds of a rectangle in another's space, and
// centring an element of a scroll view's content in its view.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

struct Bounds {
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 extents{0, 0, 0};
  engine::Vector3 size() const { return extents * 2.0f; }
};

class UIExtensions {
 public:
  static engine::Vector3 corners[4];  // the buffer a rectangle's world corners are read into

  static Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::RectTransform* target);
  static float NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance);
  static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target, int axis);
  static void ScrollToCenterVertical(engine::ScrollRect& scrollRect, const engine::RectTransform* target, int axis);
  static void ScrollToCeneter(engine::ScrollRect& scrollRect, const engine::RectTransform* target);
};

}  // namespace game
