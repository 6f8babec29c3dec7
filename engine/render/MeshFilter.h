#pragma once
// Which mesh an object's renderer draws. Content field "mesh": a built-in name ("Cube",
// "Sphere", "Capsule", "Cylinder", "Plane", "Quad", see PrimitiveMesh) or { "asset": PATH }
// for content/PATH.mesh.json. An object without one is drawn as its collider's shape.
#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldIO.h"

namespace engine {

// A mesh reference that content may also give as a built-in mesh's name.
class MeshRef : public Ref<Mesh> {
 public:
  using Ref<Mesh>::Ref;
  using Ref<Mesh>::operator=;
};

template <>
struct FieldIO<MeshRef> {
  static void Read(MeshRef& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
  static nlohmann::json Write(const MeshRef& f);
  static void Copy(MeshRef& dst, const MeshRef& src, CopyContext&) { dst = src.get(); }
};

class MeshFilter : public Component {
 public:
  MeshRef sharedMesh;  // content field "mesh"

  Mesh* mesh() const { return sharedMesh.get(); }
};

}  // namespace engine
