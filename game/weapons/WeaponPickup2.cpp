#include "game/weapons/WeaponPickup2.h"

#include "engine/scene/Reflection.h"

namespace game {

void WeaponPickup2::PickUpItem() {}

KESTREL_COMPONENT(WeaponPickup2, Behaviour) {
  t.Field("weaponNumber", &WeaponPickup2::weaponNumber);
}

}  // namespace game
