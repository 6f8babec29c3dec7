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

  // Sub-meshes: triangle lists drawn with one material each. Until SetSubMeshes is called the whole
  // of `triangles` is the one sub-mesh; SetSubMeshes keeps `triangles` their concatenation.
  int subMeshCount() const { return subMeshes_.empty() ? 1 : static_cast<int>(subMeshes_.size()); }
  // Throws std::out_of_range on a bad index.
  std::vector<int> GetTriangles(int subMesh) const;
  void SetSubMeshes(std::vector<std::vector<int>> lists);

  // Appends the twelve triangles of an axis-aligned box.
  void AddBox(const Vector3& center, const Vector3& size);
  // Empty when the mesh is usable; otherwise what is wrong with it.
  std::string Validate() const;

 private:
  std::vector<std::vector<int>> subMeshes_;
};

}  // namespace engine
