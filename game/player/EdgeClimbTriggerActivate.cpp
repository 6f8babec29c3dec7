/*
 * Enables triggerToActivate on every entry, whoever enters, and never disables it; the reference
 * must be set beforehand.
 */
#include "game/player/EdgeClimbTriggerActivate.h"

#include "engine/scene/Reflection.h"

namespace game {

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider*) { triggerToActivate->SetEnabled(true); }

KESTREL_COMPONENT(EdgeClimbTriggerActivate, Behaviour) {
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

}  // namespace game
