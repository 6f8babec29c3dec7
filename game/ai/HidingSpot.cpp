/*
 * Registers an empty marker; only its presence on an object matters.
 */
#include "game/ai/HidingSpot.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(HidingSpot, Behaviour) {}

}  // namespace game
