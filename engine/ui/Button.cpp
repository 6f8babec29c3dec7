/*
 * Runs a button's onClick calls if it is usable and a pointer can reach it, and registers onClick
 * for content.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/PointerHit.h"

namespace engine {

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable() || !PointerCanReach(*this)) return false;
  onClick.Invoke(this, "onClick");
  return true;
}

KESTREL_COMPONENT(Button, Selectable) {
  t.Field("onClick", &Button::onClick);
}

}  // namespace engine
