/*
 * Registers the component and its empty Run method with reflection.
 */
#include "game/player/AimToRun.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(AimToRun, Behaviour) { t.Method("Run", &AimToRun::Run); }

}  // namespace game
