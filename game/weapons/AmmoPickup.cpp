#include "game/weapons/AmmoPickup.h"

#include "engine/scene/Reflection.h"

namespace game {

void AmmoPickup::Init() {}

KESTREL_COMPONENT(AmmoPickup, Behaviour) {
}

}  // namespace game
