#pragma once
// Which mesh an object's renderer draws. Content field "mesh": a built-in name ("Cube",
// "Sphere", "Capsule", "Cylinder", "Plane", "Quad", see PrimitiveMesh) or { "asset": PATH }
// for content/PATH.mesh.json. An object without one is drawn as its collider's shape.
#include <memory>

#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

struct FieldKind;

// A mesh reference that content may also give as a built-in mesh's name.
class MeshRef : public Ref<Mesh> {
 public:
  using Ref<Mesh>::Ref;
  using Ref<Mesh>::operator=;

  // As a described field: a built-in mesh's name or a mesh reference.
  static const FieldKind kFieldKind;
};

class MeshFilter : public Component {
 public:
  MeshRef sharedMesh;  // content field "mesh"

  Mesh* mesh() const { return sharedMesh.get(); }
  // Gives the filter a mesh made at run time (a combined one); copies of the filter share it.
  void SetMesh(std::shared_ptr<Mesh> made) {
    own_ = std::move(made);
    sharedMesh = own_.get();
  }

 private:
  std::shared_ptr<Mesh> own_;
};

}  // namespace engine
