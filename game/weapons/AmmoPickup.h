#pragma once
// An ammunition pick-up; its behaviour comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class AmmoPickup : public engine::Behaviour {
 public:
  virtual void Init();
};

}  // namespace game
