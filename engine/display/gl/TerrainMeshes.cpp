#include "engine/display/gl/TerrainMeshes.h"

#include <algorithm>

namespace engine::display {

void BuildTerrainMesh(const TerrainData& data, Mesh& out) {
  out.vertices.clear();
  out.triangles.clear();
  const int n = std::clamp(data.heightmapResolution, 2, kMaxTerrainGrid);
  const float step = 1.0f / static_cast<float>(n - 1);
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) * step, v = static_cast<float>(z) * step;
      out.vertices.push_back(Vector3{u * data.size.x, data.GetInterpolatedHeight(u, v), v * data.size.z});
    }
  }
  for (int z = 0; z + 1 < n; ++z) {
    for (int x = 0; x + 1 < n; ++x) {
      const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      // Facing up: cross(c - a, b - a) points along +Y.
      out.triangles.insert(out.triangles.end(), {a, c, b, b, c, d});
    }
  }
}

const Mesh* TerrainMeshes::Get(const TerrainData* data) {
  if (!data || !data->IsAlive() || data->size.x <= 0 || data->size.z <= 0) return nullptr;
  Entry& e = entries_[data];
  if (!e.mesh || e.data.get() != data || e.heights != data->heights.size() || e.size != data->size) {
    e.data = const_cast<TerrainData*>(data);
    e.heights = data->heights.size();
    e.size = data->size;
    // A new mesh object, so the GPU copy of the old one is not taken for it.
    e.mesh = std::make_unique<Mesh>(data->GetName());
    BuildTerrainMesh(*data, *e.mesh);
  }
  return e.mesh.get();
}

}  // namespace engine::display
