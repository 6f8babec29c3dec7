#pragma once
// A box collider: `size` along the object's axes around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
