#pragma once
// Healing a hostage by looking at it; it comes later.
// HealingProcess is virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class Healing : public engine::Behaviour {
 public:
  // Called every frame while the player looks at the hostage within reach.
  virtual void HealingProcess();
};

}  // namespace game
