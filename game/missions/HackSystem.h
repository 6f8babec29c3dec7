#pragma once
// The hack terminal of an objective; it comes later.
// Hacking is virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class HackSystem : public engine::Behaviour {
 public:
  // Called every frame while the player looks at the terminal within reach.
  virtual void Hacking();
};

}  // namespace game
