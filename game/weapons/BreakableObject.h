#pragma once
// A prop that shatters when its hit points run out. Only the damage count for now; the
// shattering comes later.
#include "engine/scene/Component.h"

namespace game {

class BreakableObject : public engine::Behaviour {
 public:
  float hitPoints = 150;
  bool broken = false;

  void ApplyDamage(float damage);
};

}  // namespace game
