#pragma once
// A sphere collider; the radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
