#include "engine/ui/RectLayout.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A rectangle in its parent's unscaled frame, and the map from that frame to the screen
// (screen = origin + local * scale).
struct Placement {
  ScreenRect local;
  Vector2 origin{0, 0};
  Vector2 scale{1, 1};
};

ScreenRect ToScreen(const Placement& p) {
  return {p.origin.x + p.local.x * p.scale.x, p.origin.y + p.local.y * p.scale.y, p.local.width * p.scale.x,
          p.local.height * p.scale.y};
}

Placement Place(const Transform& t) {
  const Transform* parent = t.parent();
  const bool canvas = t.gameObject()->GetComponent<Canvas>() != nullptr;
  Placement p;
  if (!parent || (canvas && !parent->gameObject()->GetComponentInParent<Canvas>())) {
    p.local = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return p;
  }
  const Placement up = Place(*parent);
  // The frame children are laid out in: the parent's own rectangle, scaled about its pivot.
  const RectTransform* parentRect = parent->gameObject()->GetComponent<RectTransform>();
  const Vector2 pivot = parentRect ? parentRect->pivot : Vector2{0.5f, 0.5f};
  const Vector3 parentScale = parent->localScale();
  const Vector2 pivotLocal{up.local.x + up.local.width * pivot.x, up.local.y + up.local.height * pivot.y};
  p.scale = {up.scale.x * parentScale.x, up.scale.y * parentScale.y};
  // Screen position of the parent's pivot stays put; its rectangle grows about it.
  const Vector2 pivotScreen{up.origin.x + pivotLocal.x * up.scale.x, up.origin.y + pivotLocal.y * up.scale.y};
  p.origin = {pivotScreen.x - pivotLocal.x * p.scale.x, pivotScreen.y - pivotLocal.y * p.scale.y};
  const ScreenRect& frame = up.local;
  const RectTransform* rect = t.gameObject()->GetComponent<RectTransform>();
  if (!rect) {
    p.local = frame;
    return p;
  }
  const Vector2 min{frame.x + frame.width * rect->anchorMin.x, frame.y + frame.height * rect->anchorMin.y};
  const Vector2 max{frame.x + frame.width * rect->anchorMax.x, frame.y + frame.height * rect->anchorMax.y};
  const Vector2 size{max.x - min.x + rect->sizeDelta.x, max.y - min.y + rect->sizeDelta.y};
  const Vector2 pivotAt{min.x + (max.x - min.x) * rect->pivot.x + rect->anchoredPosition.x,
                        min.y + (max.y - min.y) * rect->pivot.y + rect->anchoredPosition.y};
  p.local = {pivotAt.x - size.x * rect->pivot.x, pivotAt.y - size.y * rect->pivot.y, size.x, size.y};
  return p;
}

}  // namespace

ScreenRect ScreenRectOf(const Transform& transform) {
  Placement p = Place(transform);
  // The element's own scale, about its own pivot.
  const RectTransform* rect = transform.gameObject()->GetComponent<RectTransform>();
  const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
  const Vector3 s = transform.localScale();
  const Vector2 pivotLocal{p.local.x + p.local.width * pivot.x, p.local.y + p.local.height * pivot.y};
  p.local = {pivotLocal.x - p.local.width * pivot.x * s.x, pivotLocal.y - p.local.height * pivot.y * s.y,
             p.local.width * s.x, p.local.height * s.y};
  return ToScreen(p);
}

}  // namespace engine
