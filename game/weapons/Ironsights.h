#pragma once
// The iron sights; the view-model motion comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class Ironsights : public engine::Behaviour {
 public:
  virtual void Init();
  virtual void Tick();
};

}  // namespace game
