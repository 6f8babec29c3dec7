#include "game/frontend/UIExtensions.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Bodies come with the scroll helpers.
Bounds UIExtensions::TransformBoundsTo(const engine::RectTransform*, const engine::RectTransform*) { return {}; }
float UIExtensions::NormalizeScrollDistance(engine::ScrollRect&, int, float) { return 0; }
void UIExtensions::ScrollToCenter(engine::ScrollRect&, const engine::RectTransform*, int) {}
void UIExtensions::ScrollToCenterVertical(engine::ScrollRect&, const engine::RectTransform*, int) {}
void UIExtensions::ScrollToCeneter(engine::ScrollRect&, const engine::RectTransform*) {}

}  // namespace game
