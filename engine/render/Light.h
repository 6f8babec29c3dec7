#pragma once
// A light as state.
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  float intensity = 1;
  float range = 10;  // reach of a point or spot light
};

}  // namespace engine
