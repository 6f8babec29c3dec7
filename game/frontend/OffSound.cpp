/*
 * Registers an empty behaviour, with no fields and no callable methods.
 */
#include "game/frontend/OffSound.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(OffSound, Behaviour) {}

}  // namespace game
