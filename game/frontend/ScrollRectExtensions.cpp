/*
 * Works out positions of UI elements from their laid-out corners instead of their anchors, so
 * elements with different anchoring can be compared. LocalPosition is the base: SetLocalPosition
 * corrects by the difference from it, and the snap calculation adds two of its results.
 */
#include "game/frontend/ScrollRectExtensions.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game::Parlen {

namespace {

// The pivot of a UI element on the screen.
engine::Vector3 SnapPivotOnScreen(const engine::RectTransform& element) {
  // Corners 0 and 2 lie opposite each other, and the pivot is a fraction of the way between them:
  // x from 100 to 300 with pivot 0.25 gives 150.
  engine::Vector3 c[4];
  element.GetWorldCorners(c);
  return {c[0].x + (c[2].x - c[0].x) * element.pivot.x, c[0].y + (c[2].y - c[0].y) * element.pivot.y, 0};
}

}  // namespace

engine::Vector3 ScrollRectExtensions::LocalPosition(const engine::RectTransform& element) {
  const engine::Vector3 pivot = SnapPivotOnScreen(element);
  const engine::Transform* parent = element.transform()->parent();
  const engine::RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Without a parent that has a RectTransform, the screen point itself is the result.
  return parentRect ? parentRect->InverseTransformPoint(pivot) : pivot;
}

void ScrollRectExtensions::SetLocalPosition(engine::RectTransform& element, const engine::Vector3& position) {
  // The anchored position is measured in the parent's units, as the local position is.
  const engine::Vector3 now = LocalPosition(element);
  // Adding the difference leaves the anchors alone: from 40 to a wanted 100, the anchored x grows
  // by 60.
  element.anchoredPosition.x += position.x - now.x;
  element.anchoredPosition.y += position.y - now.y;
}

engine::Vector2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                                             const engine::RectTransform* child) {
  // The corners read below come from the last layout, so pending layout changes must be applied
  // first.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectTransform& viewport = *instance.viewport;
  if (!child) throw std::invalid_argument("GetSnapToPositionToBringChildIntoView: no child");
  const engine::Vector3 sum = LocalPosition(viewport) + LocalPosition(*child);
  // A viewport at (0, -10) and a child at (120, -300) give (-120, 310).
  return {-sum.x, -sum.y};
}

}  // namespace game::Parlen
