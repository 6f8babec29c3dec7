#include "game/vehicles/DestroyTank1.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(DestroyTank1, Behaviour) {}

}  // namespace game
