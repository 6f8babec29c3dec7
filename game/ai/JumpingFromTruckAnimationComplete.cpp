/*
 * Registers a component that has no fields or methods to describe.
 */
#include "game/ai/JumpingFromTruckAnimationComplete.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(JumpingFromTruckAnimationComplete, Behaviour) {}

}  // namespace game
