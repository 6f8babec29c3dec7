#include "game/missions/ReviveCountdown.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(ReviveCountdown, Behaviour) {}

}  // namespace game
