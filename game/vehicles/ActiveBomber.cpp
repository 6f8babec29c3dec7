/*
 * Reacts only to a collider whose own object carries FPSPlayer, and switches its own object off
 * last, so a second entry does nothing until something re-enables it.
 */
#include "game/vehicles/ActiveBomber.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/player/FPSPlayer.h"

namespace game {

void ActiveBomber::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponent<FPSPlayer>()) return;
  Bomber->SetActive(true);
  if (DisableObj) DisableObj->SetActive(false);
  gameObject()->SetActive(false);
}

KESTREL_COMPONENT(ActiveBomber, Behaviour) {
  t.Field("Bomber", &ActiveBomber::Bomber);
  t.Field("DisableObj", &ActiveBomber::DisableObj);
}

}  // namespace game
