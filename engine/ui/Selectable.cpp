/*
 * Decides whether a control may be used, from its own flag and the canvas groups on its object and
 * the objects above it, and registers the fields shared by controls.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// The destructor is pure virtual, yet derived destructors still call it, so it needs this body.
Selectable::~Selectable() = default;

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Starts at the control's own object, so a group beside the control counts too.
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->interactable) return false;
      // Only noted here, so that the remaining groups on this same object are still checked before
      // the walk ends.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

KESTREL_RECORD(ColorBlock) {
  t.Field("normalColor", &ColorBlock::normalColor);
  t.Field("highlightedColor", &ColorBlock::highlightedColor);
  t.Field("pressedColor", &ColorBlock::pressedColor);
  t.Field("selectedColor", &ColorBlock::selectedColor);
  t.Field("disabledColor", &ColorBlock::disabledColor);
  t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  t.Field("fadeDuration", &ColorBlock::fadeDuration);
}

KESTREL_COMPONENT(Selectable, Behaviour) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("colors", &Selectable::colors);
  t.Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace engine
