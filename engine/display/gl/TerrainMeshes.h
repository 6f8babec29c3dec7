#pragma once
// Terrains drawn as their height fields: a grid mesh made once per terrain data (at most
// kMaxTerrainGrid samples a side) and remade when its heights change size.
#include <memory>
#include <unordered_map>

#include "engine/physics/Mesh.h"
#include "engine/terrain/TerrainData.h"

namespace engine::display {

inline constexpr int kMaxTerrainGrid = 129;

// The height field as triangles facing up, from the terrain's lower corner.
void BuildTerrainMesh(const TerrainData& data, Mesh& out);

class TerrainMeshes {
 public:
  // Null for data without a usable size.
  const Mesh* Get(const TerrainData* data);

 private:
  struct Entry {
    Ref<TerrainData> data;
    size_t heights = 0;
    Vector3 size{0, 0, 0};
    std::unique_ptr<Mesh> mesh;
  };
  std::unordered_map<const TerrainData*, Entry> entries_;
};

}  // namespace engine::display
