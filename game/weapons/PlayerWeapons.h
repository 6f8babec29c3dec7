#pragma once
// The armoury; slots, selection and its ticks come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class PlayerWeapons : public engine::Behaviour {
 public:
  static engine::Ref<PlayerWeapons> Instance;

  virtual void Init();
  virtual void Tick();
  virtual void LateTick();
};

}  // namespace game
