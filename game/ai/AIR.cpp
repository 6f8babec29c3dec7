#include "game/ai/AIR.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(AIR, Behaviour) {
}

}  // namespace game
