/*
 * Builds one new mesh by appending each entry's vertices and re-basing its triangle indices to
 * match. The shorter overload merges everything with matrices applied.
 */
#include "engine/render/MeshCombine.h"

#include "engine/core/Errors.h"

namespace engine {

std::unique_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& entries, const std::string& name) {
  return CombineMeshes(entries, true, true, name);
}

std::unique_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes,
                                    bool useMatrices, const std::string& name) {
  auto combined = std::make_unique<Mesh>(name);
  std::vector<std::vector<int>> lists;
  for (size_t e = 0; e < entries.size(); ++e) {
    const Mesh* mesh = entries[e].mesh;
    if (!mesh) throw MissingReference("CombineMeshes: entry " + std::to_string(e) + " has no mesh");
    // Source indices count from their own mesh's first vertex, so they shift by the vertices
    // already placed: after a 24-vertex entry, index 3 of the next becomes 27.
    const int base = static_cast<int>(combined->vertices.size());
    for (const Vector3& v : mesh->vertices) {
      combined->vertices.push_back(useMatrices ? Vector3(entries[e].transform * glm::vec4(v, 1.0f)) : v);
    }
    // Even a single sub-mesh brings all its mesh's vertices along, so its indices need only the
    // same shift.
    const std::vector<int> source =
        entries[e].subMeshIndex < 0 ? mesh->triangles : mesh->GetTriangles(entries[e].subMeshIndex);
    std::vector<int> placed;
    placed.reserve(source.size());
    for (int index : source) placed.push_back(base + index);
    if (mergeSubMeshes) combined->triangles.insert(combined->triangles.end(), placed.begin(), placed.end());
    else lists.push_back(std::move(placed));
  }
  if (!mergeSubMeshes) combined->SetSubMeshes(std::move(lists));
  return combined;
}

}  // namespace engine
