/*
 * Registers the aircraft component; its own Tick does nothing.
 */
#include "game/vehicles/PlaneTranslateForward.h"

#include "engine/scene/Reflection.h"

namespace game {

void PlaneTranslateForward::Tick() {}

KESTREL_COMPONENT(PlaneTranslateForward, Behaviour) {
}

}  // namespace game
