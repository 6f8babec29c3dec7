#include "game/ai/weaponmanager.h"

#include "engine/scene/Reflection.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/IKHandler.h"

namespace game::AI {

void weaponmanager::Init() {}

KESTREL_COMPONENT_AS(weaponmanager, "AI.weaponmanager", Behaviour) {
}

}  // namespace game::AI
