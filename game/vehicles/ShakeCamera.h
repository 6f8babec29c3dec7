#pragma once
// Holds its object at the local position it started at.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class ShakeCamera : public engine::Behaviour {
 public:
  float positionShakeSpeed = 0.1f;                        // not read
  engine::Vector3 positionShakeRange{0.1f, 0.1f, 0.1f};  // not read
  engine::Vector3 position{0, 0, 0};

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
