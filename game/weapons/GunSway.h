#pragma once
// Weapon sway; its motion comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class GunSway : public engine::Behaviour {
 public:
  virtual void Init();
  virtual void Tick();
};

}  // namespace game
