#pragma once
// Scares the birds of a landing spot. Only the entry other code calls for now; the flock comes later.
// Virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class ScareBirds : public engine::Behaviour {
 public:
  virtual void ScareAllAfterTime();
};

}  // namespace game
