/*
 * Registers the component by name, with no fields or methods.
 */
#include "game/vehicles/gun/VehicleLevelFail.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(VehicleLevelFail, Behaviour) {}

}  // namespace game
