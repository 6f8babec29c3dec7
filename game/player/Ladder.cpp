/*
 * Switches the player's walker to climbing while it touches the trigger and resets it on exit;
 * colliders without a player walker are ignored.
 */
#include "game/player/Ladder.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/player/PlayerWalkerOf.h"

namespace game {

void Ladder::OnTriggerEnter(engine::Collider* other) { OnTriggerStay(other); }

void Ladder::OnTriggerStay(engine::Collider* other) {
  // Set on each stay call, so climbing resumes if something clears it inside.
  if (FPSRigidBodyWalker* walker = PlayerWalkerOf(other)) walker->climbing = true;
}

void Ladder::OnTriggerExit(engine::Collider* other) {
  FPSRigidBodyWalker* walker = PlayerWalkerOf(other);
  if (!walker) return;
  walker->climbing = false;
  walker->jumpBtn = false;
  walker->noClimbingSfx = false;
  walker->landStartTime = engine::Time::time;
}

KESTREL_COMPONENT(Ladder, Behaviour) {}

}  // namespace game
