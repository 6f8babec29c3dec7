#pragma once
// A capsule collider: `height` is the full length including both end caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // the axis of the capsule: 0 X, 1 Y, 2 Z
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
