/*
 * Replaces one bird flock with another, either at Start or when the player enters the trigger, as
 * swapOnEntry decides.
 */
#include "game/story/DeactiveBirds.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/story/BirdTriggers.h"

namespace game {

void DeactiveBirds::Swap() {
  // The old flock must be set; the replacement may be empty, and then the old one just goes.
  flockController->gameObject()->SetActive(false);
  if (engine::flock::FlockController* next = replacementFlock.get()) next->gameObject()->SetActive(true);
}

void DeactiveBirds::Start() {
  if (!swapOnEntry) Swap();
}

void DeactiveBirds::OnTriggerEnter(engine::Collider* other) {
  if (!swapOnEntry || !IsPlayer(other)) return;
  Swap();
  // These extra birds belong to the trigger only; the swap at Start leaves them alone.
  if (engine::GameObject* more = OtherBirdsController.get()) more->SetActive(true);
}

KESTREL_COMPONENT(DeactiveBirds, Behaviour) {
  t.Field("flockController", &DeactiveBirds::flockController);
  t.Field("replacementFlock", &DeactiveBirds::replacementFlock);
  t.Field("swapOnEntry", &DeactiveBirds::swapOnEntry);
  t.Field("OtherBirdsController", &DeactiveBirds::OtherBirdsController);
}

}  // namespace game
