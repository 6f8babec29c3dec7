#include "game/vehicles/KrellCamera.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(KrellCamera, Behaviour) {}

}  // namespace game
