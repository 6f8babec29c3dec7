#pragma once
// A camera image effect: depth of field with bloom. State only; the window does not draw it.
#include "engine/scene/Component.h"

namespace engine {

class DepthOfField : public Behaviour {
 public:
  float focus = 1;          // focal distance
  float aperture = 0.05f;
  float blurAmount = 0.5f;
  float bloomSoftness = 0;
};

}  // namespace engine
