#pragma once
// A paratrooper's descent; it comes later.
#include "engine/scene/Component.h"

namespace game {

class AirborneLogic : public engine::Behaviour {
 public:
  bool ReachTarget = false;
};

}  // namespace game
