#pragma once
// Blueprint set-up of the player rig; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class ReconfigureBlueprint : public engine::Behaviour {
 public:
  virtual void Init();
  virtual void Tick();
};

}  // namespace game
