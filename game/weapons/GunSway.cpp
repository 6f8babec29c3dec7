#include "game/weapons/GunSway.h"

#include "engine/scene/Reflection.h"

namespace game {

void GunSway::Init() {}
void GunSway::Tick() {}

KESTREL_COMPONENT(GunSway, Behaviour) {
}

}  // namespace game
