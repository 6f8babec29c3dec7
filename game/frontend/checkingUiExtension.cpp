/*
 * Passes one fixed element of its list to the shared centring code when it starts.
 */
#include "game/frontend/checkingUiExtension.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/UIExtensions.h"

namespace game {

void checkingUiExtension::Start() {
  // at() throws if the list has fewer than nine entries.
  engine::GameObject& element = *Objs.at(8);
  UIExtensions::ScrollToCenter(*rect, element.GetComponent<engine::RectTransform>(), 0);
}

KESTREL_COMPONENT(checkingUiExtension, Behaviour) {
  t.Field("rect", &checkingUiExtension::rect);
  t.Field("Objs", &checkingUiExtension::Objs);
}

}  // namespace game
