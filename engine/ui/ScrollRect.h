#pragma once
// A scroll view: content moved inside a viewport. The normalised positions say where the view
// stands over the content along each axis: 0 the content's left (bottom) edge at the view's
// left (bottom) edge, 1 its right (top) edge at the view's right (top) edge. Setting one moves the
// content (its anchored position); a content no longer than the view along an axis reads 0 there
// and does not move. Without a viewport the scroll view's own rectangle is the view.
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
  }

  // The rectangle the content is seen through: the viewport's, or the scroll view's own.
  RectTransform* viewRect() const;

 private:
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
};

}  // namespace engine
