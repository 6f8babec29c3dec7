#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// A tap reaches the button only through enabled canvases and groups that take pointer hits.
bool PointerCanReach(const Component* c) {
  bool groupsApply = true;
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    for (const Canvas* canvas : go->GetComponents<Canvas>()) {
      if (!canvas->enabled()) return false;
    }
    if (!groupsApply) continue;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->blocksRaycasts) return false;
      if (group->ignoreParentGroups) groupsApply = false;
    }
  }
  return true;
}

}  // namespace

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable() || !PointerCanReach(this)) return false;
  onClick.Invoke(this, "onClick");
  return true;
}

KESTREL_COMPONENT(Button, Selectable) {
  t.Field("onClick", &Button::onClick);
}

}  // namespace engine
