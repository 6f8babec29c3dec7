#pragma once
// An enemy aircraft of the waves. Only what the mounted gun sets for now; its flight comes with
// the aircraft waves.
#include "engine/scene/Component.h"

namespace game {

class Aircraft : public engine::Behaviour {
 public:
  bool Rotate = false;  // shot down: the plane goes into its fall
};

}  // namespace game
