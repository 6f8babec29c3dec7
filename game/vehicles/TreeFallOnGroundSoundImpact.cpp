/*
 * Asks for the tree-fall sound whenever a collider on layer 16 or 0 enters the trigger; no flag
 * limits it, so repeated entries repeat the request.
 */
#include "game/vehicles/TreeFallOnGroundSoundImpact.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

void TreeFallOnGroundSoundImpact::OnTriggerEnter(engine::Collider* other) {
  const int layer = other->gameObject()->layer;
  if ((layer == 16 || layer == 0) && SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->TreeFallSoundEffect();
}

KESTREL_COMPONENT(TreeFallOnGroundSoundImpact, Behaviour) {}

}  // namespace game
