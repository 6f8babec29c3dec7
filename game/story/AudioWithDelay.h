#pragma once
// An explosion sound that replays with a delay; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class AudioWithDelay : public engine::Behaviour {
 public:
  virtual void Tick();
};

}  // namespace game
