/*
 * Registers the component with its ray colour and adds no behaviour.
 */
#include "game/vehicles/PathScript1.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(PathScript1, Behaviour) { t.Field("RayColor", &PathScript1::RayColor); }

}  // namespace game
