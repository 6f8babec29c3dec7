#pragma once
// A light as state.
#include "engine/scene/Component.h"

namespace engine {

class Light : public Behaviour {
 public:
  float intensity = 1;
  float range = 10;  // reach of a point or spot light
};

}  // namespace engine
