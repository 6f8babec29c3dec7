#pragma once
// The physics grab; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class DragRigidbody : public engine::Behaviour {
 public:
  virtual void Init();
};

}  // namespace game
