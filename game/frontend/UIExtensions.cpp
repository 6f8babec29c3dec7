/*
 * Scrolls a view so that a target's centre meets the view's centre on one axis. The public scroll
 * calls pick the axis and share one helper, which measures the target in the view's space,
 * converts the offset to a normalized distance and moves the scroll position by it. All measuring
 * goes through one static corner buffer, overwritten by each call.
 */
#include "game/frontend/UIExtensions.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

engine::Vector3 UIExtensions::corners[4];

KESTREL_STATICS(UIExtensions) {
  for (engine::Vector3& c : UIExtensions::corners) c = {0, 0, 0};
}

namespace {

// Without a separate viewport the scroll view's own rectangle serves as the view; the result can
// still be null, so callers test it.
const engine::RectTransform* ExtViewOf(const engine::ScrollRect& scrollRect) {
  if (scrollRect.viewport) return scrollRect.viewport.get();
  return scrollRect.GetComponent<engine::RectTransform>();
}

// Centring along one axis; the view's centre and the target's centre are compared in the view's space.
void ExtCentre(engine::ScrollRect& scrollRect, const engine::RectTransform* target, int axis) {
  const engine::RectTransform* view = ExtViewOf(scrollRect);
  if (!view) return;
  const engine::Vector2 viewCentre = view->rect().center();
  const Bounds targetBounds = UIExtensions::TransformBoundsTo(target, view);
  // A target right of or above the centre gives a negative offset, so subtracting it below raises
  // the position.
  const float offset = axis == 0 ? viewCentre.x - targetBounds.center.x : viewCentre.y - targetBounds.center.y;
  const float current =
      axis == 0 ? scrollRect.horizontalNormalizedPosition() : scrollRect.verticalNormalizedPosition();
  // With a view 400 wide and content 1000, an offset of -150 is -0.25, moving 0.2 to 0.45. The
  // clamp leaves targets near either end off-centre rather than scrolling past the content.
  const float position = std::clamp(current - UIExtensions::NormalizeScrollDistance(scrollRect, axis, offset), 0.0f, 1.0f);
  if (axis == 0)
    scrollRect.SetHorizontalNormalizedPosition(position);
  else
    scrollRect.SetVerticalNormalizedPosition(position);
}

}  // namespace

Bounds UIExtensions::TransformBoundsTo(const engine::RectTransform* source, const engine::RectTransform* target) {
  if (!source || !target) return {};
  source->GetWorldCorners(corners);
  constexpr float kMax = std::numeric_limits<float>::max();
  // Starting from inverted extremes lets the first corner replace both. Taking all four corners
  // gives an enclosing box even when the source is rotated relative to the target.
  engine::Vector3 min{kMax, kMax, kMax};
  engine::Vector3 max{-kMax, -kMax, -kMax};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 p = target->InverseTransformPoint(corners[i]);
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  Bounds bounds;
  bounds.center = (min + max) * 0.5f;
  bounds.extents = (max - min) * 0.5f;
  return bounds;
}

float UIExtensions::NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance) {
  const engine::RectTransform* view = ExtViewOf(scrollRect);
  if (!view) return 0;
  const engine::Rect viewRect = view->rect();
  const float viewSize = axis == 0 ? viewRect.width : viewRect.height;
  float contentSize = 0;
  if (scrollRect.content) {
    const engine::Vector3 size = TransformBoundsTo(scrollRect.content.get(), view).size();
    contentSize = axis == 0 ? size.x : size.y;
  }
  // Content that fits in the view has nothing hidden to scroll over: no distance, rather than
  // an infinity or NaN that would survive the caller's clamp.
  const float hidden = contentSize - viewSize;
  // Written as a negated test so that a NaN size also returns 0.
  if (!(hidden > 0)) return 0;
  return distance / hidden;
}

// The last argument is ignored: this call is horizontal whatever axis is passed.
void UIExtensions::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target, int) {
  ExtCentre(scrollRect, target, 0);
}

void UIExtensions::ScrollToCenterVertical(engine::ScrollRect& scrollRect, const engine::RectTransform* target, int) {
  ExtCentre(scrollRect, target, 1);
}

void UIExtensions::ScrollToCeneter(engine::ScrollRect& scrollRect, const engine::RectTransform* target) {
  engine::Debug::Log("2 arguments");
  ExtCentre(scrollRect, target, 0);
}

}  // namespace game
