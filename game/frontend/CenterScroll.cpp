/*
 * Once, at start, asks ScrollRectExtensions for the content position that brings someChild into
 * view and writes it to the content's local position with z 0; later scrolling is not held there.
 */
#include "game/frontend/CenterScroll.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/ScrollRectExtensions.h"

namespace game {

void CenterScroll::Start() {
  engine::ScrollRect& scroll = *MyScrollRect;
  const engine::Vector2 p = Parlen::ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(scroll, someChild.get());
  Parlen::ScrollRectExtensions::SetLocalPosition(*scroll.content, {p.x, p.y, 0});
}

KESTREL_COMPONENT(CenterScroll, Behaviour) {
  t.Field("MyScrollRect", &CenterScroll::MyScrollRect);
  t.Field("someChild", &CenterScroll::someChild);
}

}  // namespace game
