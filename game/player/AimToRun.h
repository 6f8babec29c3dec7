#pragma once
// Target of a HUD button that has no effect.
#include "engine/scene/Component.h"

namespace game {

class AimToRun : public engine::Behaviour {
 public:
  void Run() {}
};

}  // namespace game
