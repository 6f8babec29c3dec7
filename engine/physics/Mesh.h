#pragma once
// A triangle mesh for mesh colliders. Loaded from content/meshes/NAME.mesh.json, either as
//   { "vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...] }
// or as a list of boxes turned into triangles:
//   { "boxes": [ { "center": [x, y, z], "size": [x, y, z] }, ... ] }
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Mesh : public Object {
 public:
  Mesh() = default;
  explicit Mesh(const std::string& meshName) { SetName(meshName); }

  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle

  // Appends the twelve triangles of an axis-aligned box.
  void AddBox(const Vector3& center, const Vector3& size);
  // Empty when the mesh is usable; otherwise what is wrong with it.
  std::string Validate() const;
};

}  // namespace engine
