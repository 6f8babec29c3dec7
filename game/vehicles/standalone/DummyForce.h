#pragma once
// A test rig: the key I pushes the object's body backwards at once.
#include "engine/scene/Component.h"

namespace game {

class DummyForce : public engine::Behaviour {
 public:
  float force = 0;  // speed change, m/s

  void Update() override;
};

}  // namespace game
