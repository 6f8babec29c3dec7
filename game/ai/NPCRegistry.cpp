#include "game/ai/NPCRegistry.h"

#include "engine/scene/Reflection.h"

namespace game {

void NPCRegistry::MoveFolowingNpcs(engine::Vector3) {}

KESTREL_COMPONENT(NPCRegistry, Behaviour) {
}

}  // namespace game
