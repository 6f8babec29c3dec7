#pragma once
// Sweeps the shine across its image's material: "_ShineLocation" runs 0 to 1 over `totalZ` seconds.
#include "engine/scene/Component.h"

namespace game {

class ShinerMover : public engine::Behaviour {
 public:
  float totalZ = 25;
  float currentZ = 0;
  float percentComplete = 0;

  void Update() override;
};

}  // namespace game
