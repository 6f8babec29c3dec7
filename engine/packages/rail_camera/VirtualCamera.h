#pragma once
// The rail-camera package's virtual camera, as far as cutscenes use it: it turns its object to
// face its look-at target after the frame's motion, so a cutscene can pick whom the shot follows.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
 public:
  Ref<Transform> LookAt;  // none: the camera keeps its own rotation

  void LateUpdate() override;
};

}  // namespace engine
