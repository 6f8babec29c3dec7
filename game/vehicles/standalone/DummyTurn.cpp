/*
 * Registers the empty component so that scenes can name it.
 */
#include "game/vehicles/standalone/DummyTurn.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(DummyTurn, Behaviour) {}

}  // namespace game
