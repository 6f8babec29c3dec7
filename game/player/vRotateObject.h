#pragma once
// A spinning object (propeller, fan); registration and spinning come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class vRotateObject : public engine::Behaviour {
 public:
  virtual void Tick();
};

}  // namespace game
