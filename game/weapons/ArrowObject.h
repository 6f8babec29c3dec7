#pragma once
// An arrow or bolt fired from the pool. Only what the launching weapon sets for now; the flight
// comes later.
#include "engine/scene/Component.h"

namespace game {

class ArrowObject : public engine::Behaviour {
 public:
  float damageAdd = 20;    // extra damage at full draw
  float damageAddAmt = 0;  // extra damage of this shot
  float velFactor = 0;     // speed factor of this shot
  int objectPoolIndex = 0;
  float visibleDelay = 0;  // seconds after launch before the arrow is drawn
  bool falling = false;    // let go by the object it stuck in

  void InitializeProjectile();
};

}  // namespace game
