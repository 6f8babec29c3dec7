#pragma once
// The rail-camera package's camera brain: after the frame's motion it puts its object (which
// carries the camera that draws) at the live virtual camera, turned to that camera's look-at
// target. The live one is the highest priority among enabled virtual cameras on active objects,
// the most recently enabled among equals. With none live the brain's object stays where it is.
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
 public:
  void LateUpdate() override;

  static VirtualCamera* LiveCamera();
};

}  // namespace engine
