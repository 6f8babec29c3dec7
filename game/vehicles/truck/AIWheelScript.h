#pragma once
// A troop truck's wheel model: spins and steers with its wheel collider and sits where that wheel
// meets the ground.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class WheelCollider;
}

namespace game {

class AIWheelScript : public engine::Behaviour {
 public:
  engine::Ref<engine::WheelCollider> myWheelCollider;
  engine::Vector3 Temp{0, 0, 0};
  engine::Vector3 Offset{0, 2, 0};  // added to the placed position

  void Update() override;
};

}  // namespace game
