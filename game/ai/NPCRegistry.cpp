#include "game/ai/NPCRegistry.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(NPCRegistry, Behaviour) {
}

}  // namespace game
