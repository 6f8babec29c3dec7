/*
 * Clamps alpha when code sets it and registers the group's content fields.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Reflection.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { m_Alpha = std::clamp(a, 0.0f, 1.0f); }

KESTREL_COMPONENT(CanvasGroup, Behaviour) {
  // Bound to the raw member, past SetAlpha, so alpha() clamps again on reading.
  t.Field("alpha", &CanvasGroup::m_Alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
