/*
 * Turns the player's entry into flags on a component found up the hierarchy; no snow is switched
 * here, as the receiver acts on the flags in its own Update.
 */
#include "game/story/SnowActiveOrDeactive.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/player/FPSPlayer.h"
#include "game/story/SnowingAdjustIndoorAndOutdoor.h"

namespace game {

void SnowActiveOrDeactive::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponent<FPSPlayer>()) return;
  if (!SnowActive && !SnowDeactive) return;
  auto* snow = gameObject()->GetComponentInParent<SnowingAdjustIndoorAndOutdoor>();
  if (!snow) return;
  if (SnowActive) {
    // The receiver tests its indoor flag first, so a waiting indoor request has to be cleared or
    // it would be served before this one.
    snow->SnowDeactive = false;
    snow->SnowActive = true;
  } else {
    snow->SnowActive = false;
    snow->SnowDeactive = true;
  }
}

KESTREL_COMPONENT(SnowActiveOrDeactive, Behaviour) {
  t.Field("SnowActive", &SnowActiveOrDeactive::SnowActive);
  t.Field("SnowDeactive", &SnowActiveOrDeactive::SnowDeactive);
}

}  // namespace game
