#pragma once
// The rail-camera package's virtual camera: a shot the camera brain can show. It turns its object
// to face its look-at target after the frame's motion (cutscenes pick whom the shot follows this
// way); the brain shows the highest priority live one, the most recently enabled among equals.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
 public:
  Ref<Transform> LookAt;  // none: the camera keeps its own rotation
  int Priority = 10;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  std::uint64_t EnabledStamp() const { return enabledStamp_; }
  // The enabled ones on active objects, in the order they were enabled.
  static const std::vector<Ref<VirtualCamera>>& Live();

 private:
  std::uint64_t enabledStamp_ = 0;
};

}  // namespace engine
