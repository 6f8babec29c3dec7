#include "game/weapons/WeaponEffects.h"

#include "engine/scene/Reflection.h"

namespace game {

void WeaponEffects::Init() {}

KESTREL_COMPONENT(WeaponEffects, Behaviour) {
}

}  // namespace game
