#include "game/player/ReconfigureBlueprint.h"

#include "engine/scene/Reflection.h"

namespace game {

void ReconfigureBlueprint::Init() {}
void ReconfigureBlueprint::Tick() {}

KESTREL_COMPONENT(ReconfigureBlueprint, Behaviour) {
}

}  // namespace game
