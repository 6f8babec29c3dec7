#pragma once
// A scripted aircraft; its flight comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class PlaneTranslateForward : public engine::Behaviour {
 public:
  virtual void Tick();
};

}  // namespace game
