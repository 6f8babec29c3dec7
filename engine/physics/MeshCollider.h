#pragma once
// A triangle mesh collider (see Mesh for the content format).
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh;
  // Collide with the convex hull of the mesh. A concave mesh on a moving body does not move the
  // body: it pushes others as if it were kinematic.
  bool convex = false;
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
