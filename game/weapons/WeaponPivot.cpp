#include "game/weapons/WeaponPivot.h"

#include "engine/scene/Reflection.h"

namespace game {

void WeaponPivot::Init() {}
void WeaponPivot::Tick() {}

KESTREL_COMPONENT(WeaponPivot, Behaviour) {
}

}  // namespace game
