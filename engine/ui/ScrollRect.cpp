/*
 * Reads and sets where the view stands over its content by comparing their screen rectangles. Both
 * axes share Normalized and SetNormalized, with axis 0 for x and any other for y. Setting a
 * position moves the content's anchoredPosition, then brings that axis's scrollbar in line.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectLayout.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport.get();
  return gameObject()->GetComponent<RectTransform>();
}

namespace {
float Min(const ScreenRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const ScreenRect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

float ScrollRect::Normalized(int axis) const {
  const RectTransform* view = viewRect();
  if (!content || !view) return 0;
  const ScreenRect c = ScreenRectOf(*content->transform());
  const ScreenRect v = ScreenRectOf(*view->transform());
  const float hidden = Size(c, axis) - Size(v, axis);
  // Written as a negation so that a NaN size also ends here, before the division.
  if (!(hidden > 0)) return 0;
  return (Min(v, axis) - Min(c, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
  const RectTransform* view = viewRect();
  if (!content || !view) return;
  const ScreenRect c = ScreenRectOf(*content->transform());
  const ScreenRect v = ScreenRectOf(*view->transform());
  const float hidden = Size(c, axis) - Size(v, axis);
  if (!(hidden > 0)) return;
  // With a view at 0 of width 100 and content 300 wide, hidden is 200, so value 0.25 puts the
  // content's left edge at -50.
  const float wantedMin = Min(v, axis) - value * hidden;
  // Screen pixels per unit of anchored position: the scales of the content and its parents.
  Vector2& pos = content->anchoredPosition;
  float& p = axis == 0 ? pos.x : pos.y;
  // Moves the content by one unit, measures how far its edge shifts on screen, then moves it back.
  // This finds the combined scale without walking the parents.
  p += 1;
  const float perUnit = Min(ScreenRectOf(*content->transform()), axis) - Min(c, axis);
  p -= 1;
  // A zero scale leaves the edge in place whatever the position, and dividing by it would spoil
  // the anchored position.
  if (!(perUnit != 0)) return;
  p += (wantedMin - Min(c, axis)) / perUnit;
  Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
  // Set silently, so a scrollbar listener that scrolls this view is not called back from here.
  if (bar) bar->SetValueWithoutNotify(value);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

KESTREL_COMPONENT(ScrollRect, Behaviour) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
  t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace engine
