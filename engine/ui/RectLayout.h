#pragma once
// Where a UI element stands on the engine's screen: its rectangle in screen pixels ((0, 0) bottom
// left to (Screen::width, Screen::height)), from its RectTransform and its parents'. A canvas
// covers the whole screen; an object without a RectTransform takes its parent's rectangle. Scale
// (the objects' local scale, x and y) applies about each element's pivot and to everything below
// it; rotation is not taken into account. Used to draw the UI and to hit it with the mouse.
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct ScreenRect {
  float x = 0;  // left
  float y = 0;  // bottom
  float width = 0;
  float height = 0;

  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

ScreenRect ScreenRectOf(const Transform& transform);

}  // namespace engine
