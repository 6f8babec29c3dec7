#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent),
// position of the pivot relative to the anchors, size beyond the anchors' span, and pivot.
//
// UI geometry for game code: a UI element's "world" space is the screen in pixels ((0, 0) bottom
// left, engine/ui/RectLayout), and its local space is the same pixels measured from its pivot.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
  float x = 0;  // left
  float y = 0;  // bottom
  float width = 0;
  float height = 0;

  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  // The rectangle in its local space: (-pivot * size, size).
  Rect rect() const;
  // Its four corners on the screen (z 0): bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // A screen point in its local space (z kept).
  Vector3 InverseTransformPoint(const Vector3& world) const;
};

}  // namespace engine
