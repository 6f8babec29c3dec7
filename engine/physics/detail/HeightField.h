#pragma once
// A terrain collider's heights as the physics world keeps them: copied from the terrain data
// (Bullet's height field reads them in place, so they must outlive its shape) and scaled.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {
class TerrainData;
}

namespace engine::detail {

struct HeightFieldData {
  int resolution = 0;              // samples per side, at least 2
  std::vector<float> heights;      // world units above the base, z rows of x samples
  Vector3 spacing{1, 1, 1};        // distance between samples across x and along z (y unused)
  Vector3 half{0, 0, 0};           // half size of the box around the field
  // Sample (x, z) in the shape frame, whose origin is the middle of that box.
  Vector3 Vertex(int x, int z) const;
};

// Null when the data cannot make a height field.
std::shared_ptr<HeightFieldData> BuildHeightField(const TerrainData& data, const Vector3& scale);
std::unique_ptr<btCollisionShape> MakeHeightFieldShape(const HeightFieldData& field);
// The point of the surface nearest to p, both in the shape frame.
Vector3 ClosestOnHeightField(const HeightFieldData& field, const Vector3& p);

}  // namespace engine::detail
