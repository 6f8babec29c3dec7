/*
 * Registers the empty handler by name, so the melee event has a receiver.
 */
#include "game/ai/FaceAnimationEffects.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(FaceAnimationEffects, Behaviour) {
  t.Method("MeleeHittingEffectStart_kar98", &FaceAnimationEffects::MeleeHittingEffectStart_kar98);
}

}  // namespace game
