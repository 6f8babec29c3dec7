#pragma once
// Footstep sounds; they come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class Footsteps : public engine::Behaviour {
 public:
  virtual void Init();
};

}  // namespace game
