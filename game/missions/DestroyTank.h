#pragma once
// A destroyable target vehicle or gun of soldier levels. Only its destroyed flag for now, which
// the crosshair reads; the wreck and its blast come with the level flow.
#include "engine/scene/Component.h"

namespace game {

class DestroyTank : public engine::Behaviour {
 public:
  bool Destroyed = false;

  // The target is down. Only the flag for now; the wreck comes with the level flow. Virtual so
  // tests can count the calls.
  virtual void DestroyedTank();
};

}  // namespace game
