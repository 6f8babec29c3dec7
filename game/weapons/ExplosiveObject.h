#pragma once
// An object that blows up when its hit points run out. Only the damage count and the detonated
// flag for now; the blast comes later.
#include "engine/scene/Component.h"

namespace game {

class ExplosiveObject : public engine::Behaviour {
 public:
  float hitPoints = 100;
  bool detonated = false;

  void ApplyDamage(float damage);
};

}  // namespace game
