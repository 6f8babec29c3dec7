/*
 * Appends each entry's transformed vertices to one new mesh and shifts its triangle indices to
 * match.
 */
#include "engine/render/MeshCombine.h"

#include "engine/core/Errors.h"

namespace engine {

std::unique_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& entries, const std::string& name) {
  auto combined = std::make_unique<Mesh>(name);
  for (size_t e = 0; e < entries.size(); ++e) {
    const Mesh* mesh = entries[e].mesh;
    if (!mesh) throw MissingReference("CombineMeshes: entry " + std::to_string(e) + " has no mesh");
    // Taken before this entry's vertices go in: after a 24-vertex mesh, the next mesh's index 0
    // becomes 24.
    const int base = static_cast<int>(combined->vertices.size());
    for (const Vector3& v : mesh->vertices) {
      combined->vertices.push_back(Vector3(entries[e].transform * glm::vec4(v, 1.0f)));
    }
    for (int index : mesh->triangles) combined->triangles.push_back(base + index);
  }
  return combined;
}

}  // namespace engine
