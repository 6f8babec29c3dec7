#pragma once
// The rigid-body walker. Only the fields the player's state reads for now; movement comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class FPSRigidBodyWalker : public engine::Behaviour {
 public:
  float inputX = 0;
  float inputY = 0;
  bool cancelSprint = false;
  bool holdingBreath = false;
  bool drowning = false;

  virtual void Init();
  virtual void Tick();
  virtual void FixedTick();
};

}  // namespace game
