#pragma once
// The sniper's health in sniper levels; it comes later.
#include "engine/scene/Component.h"

namespace game {

class DamageManager : public engine::Behaviour {
 public:
  // True when the sniper is dead.
  bool ApplyDamage(int damage);
};

}  // namespace game
