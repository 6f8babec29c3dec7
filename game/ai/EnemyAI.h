#pragma once
// A soldier's state machine; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class EnemyAI : public engine::Behaviour {
 public:
  virtual void LessUpdate();
};

}  // namespace game
