#pragma once
// The in-level menu keys and difficulty buttons. Only the Escape key for now; the difficulty set-up
// comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class ButtonScript : public engine::Behaviour {
 public:
  virtual void Tick();
};

}  // namespace game
