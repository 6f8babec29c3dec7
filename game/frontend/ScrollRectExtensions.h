#pragma once
// The content position that brings a child of a scroll view's content into view.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game::Parlen {

class ScrollRectExtensions {
 public:
  static engine::Vector2 GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                               const engine::RectTransform* child);
  // A UI element's position in its parent's space (pixels from the parent's pivot), as laid out.
  static engine::Vector3 LocalPosition(const engine::RectTransform& element);
  // Moves a UI element so that its LocalPosition becomes `position` (x and y).
  static void SetLocalPosition(engine::RectTransform& element, const engine::Vector3& position);
};

}  // namespace game::Parlen
