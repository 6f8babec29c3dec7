#pragma once
// Weapon sway; its motion comes later. Only the swing the camera rig resets for now.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class GunSway : public engine::Behaviour {
 public:
  float localSide = 0;
  float localRaise = 0;

  virtual void Init();
  virtual void Tick();
};

}  // namespace game
