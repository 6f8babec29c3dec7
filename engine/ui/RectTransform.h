#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent),
// position of the pivot relative to the anchors, size beyond the anchors' span, and pivot.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
