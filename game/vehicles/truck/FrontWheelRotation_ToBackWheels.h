#pragma once
// A wheel model that takes its spin from another wheel model, keeping its own steer and tilt.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class FrontWheelRotation_ToBackWheels : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Wheel;
  engine::Vector3 Temp{0, 0, 0};

  void Update() override;
};

}  // namespace game
