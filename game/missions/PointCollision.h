#pragma once
// An objective point of the level's chain; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class PointCollision : public engine::Behaviour {
 public:
  static engine::Ref<PointCollision> Instance;

  virtual void Tick();
};

}  // namespace game
