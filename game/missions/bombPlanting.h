#pragma once
// The bomb-planting spot of an objective; it comes later. Its child 2 is the bomb beam.
// PlantBombProcess is virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class bombPlanting : public engine::Behaviour {
 public:
  // Called every frame while the player looks at the spot within reach.
  virtual void PlantBombProcess();
};

}  // namespace game
