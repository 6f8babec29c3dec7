#pragma once
// A light as state: its type, whether it is on (enabled), reach and strength.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Stored as the original engine numbers them.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // reach of a point or spot light
  float spotAngle = 30;  // degrees, spot lights
};

}  // namespace engine
