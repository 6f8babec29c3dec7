#include "game/vehicles/Aircraft.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(Aircraft, Behaviour) { t.Field("Rotate", &Aircraft::Rotate); }

}  // namespace game
