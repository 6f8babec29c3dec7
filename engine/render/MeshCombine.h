#pragma once
// Combining meshes: each entry's mesh placed by its matrix (usually the source's local-to-world),
// all merged into one new mesh whose triangles keep the entries' order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Mesh.h"

namespace engine {

struct CombineInstance {
  const Mesh* mesh = nullptr;
  Matrix4x4 transform{1.0f};
  int subMeshIndex = -1;  // -1: every triangle of the mesh; else only that sub-mesh's
};

// Throws MissingReference for an entry without a mesh.
std::unique_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& entries,
                                    const std::string& name = "Combined Mesh");
// As above, choosing: all entries merged into one sub-mesh, or one sub-mesh per entry in entry
// order; each entry placed by its matrix, or taken as it is.
std::unique_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes,
                                    bool useMatrices, const std::string& name = "Combined Mesh");

}  // namespace engine
