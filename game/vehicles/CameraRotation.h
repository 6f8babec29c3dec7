#pragma once
// A touch-drag look: dragging finger 0 across the screen turns the object.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CameraRotation : public engine::Behaviour {
 public:
  engine::Vector3 firstpoint{0, 0, 0};
  engine::Vector3 secondpoint{0, 0, 0};
  float xAngle = 0;  // yaw, degrees
  float yAngle = 0;  // pitch, degrees
  float xAngTemp = 0;
  float yAngTemp = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
