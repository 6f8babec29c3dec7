#pragma once
// A weapon lying in the level that the player can take; it comes later. Only its weapon number
// and the pick-up for now.
// PickUpItem is virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class WeaponPickup2 : public engine::Behaviour {
 public:
  int weaponNumber = 0;  // the armoury slot of the weapon

  virtual void PickUpItem();
};

}  // namespace game
