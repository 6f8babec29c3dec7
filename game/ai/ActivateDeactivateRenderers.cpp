/*
 * Turns two one-shot flags into renderer switches: Update applies a raised flag to the whole list,
 * then lowers it.
 */
#include "game/ai/ActivateDeactivateRenderers.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

namespace game {

void ActivateDeactivateRenderers::SetRenderers(bool on) {
  for (const auto& r : meshRens) {
    // Empty slots are skipped, so a gap in the list doesn't keep the others from switching.
    if (r) r->SetEnabled(on);
  }
}

void ActivateDeactivateRenderers::Update() {
  if (activate) {
    SetRenderers(true);
    activate = false;
  }
  if (deActivate) {
    SetRenderers(false);
    deActivate = false;
  }
}

KESTREL_COMPONENT(ActivateDeactivateRenderers, Behaviour) {
  t.Field("activate", &ActivateDeactivateRenderers::activate);
  t.Field("deActivate", &ActivateDeactivateRenderers::deActivate);
  t.Field("meshRens", &ActivateDeactivateRenderers::meshRens);
}

}  // namespace game
