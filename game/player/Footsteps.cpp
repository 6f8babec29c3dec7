#include "game/player/Footsteps.h"

#include "engine/scene/Reflection.h"

namespace game {

void Footsteps::Init() {}

KESTREL_COMPONENT(Footsteps, Behaviour) {
}

}  // namespace game
