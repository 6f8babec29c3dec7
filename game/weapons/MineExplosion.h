#pragma once
// A mine that any damage sets off. Only the detonated flag for now; the blast comes later.
#include "engine/scene/Component.h"

namespace game {

class MineExplosion : public engine::Behaviour {
 public:
  bool detonated = false;

  // The amount is ignored.
  void ApplyDamage(float damage);
};

}  // namespace game
