#include "game/weapons/OilDrum.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(OilDrum, Behaviour) {
}

}  // namespace game
