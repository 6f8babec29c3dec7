/*
 * Turns terrain data into a Bullet height field and answers closest-point queries on the same
 * samples. Describe only names the data and its box; BuildHeightField then copies scaled heights
 * into a HeightFieldData, from which both the shape and the queries work. Field coordinates are
 * centred on the box, so half is added to reach grid positions and subtracted to leave them.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/HeightField.h"
#include "engine/scene/Reflection.h"

namespace engine {

detail::ShapeDesc TerrainCollider::Describe() const {
  detail::ShapeDesc d;
  const TerrainData* data = terrainData.get();
  // Missing data, or data that fails validation, yields a default description without a terrain.
  if (!data || !data->Validate().empty()) return d;
  d.kind = detail::ShapeDesc::Kind::HeightField;
  d.terrain = data;
  d.size = data->size;
  // Half the size puts the box's lower corner at the object's origin: size (100, 20, 100) gives
  // centre (50, 10, 50).
  d.center = data->size * 0.5f;
  return d;
}

namespace detail {

Vector3 HeightFieldData::Vertex(int x, int z) const {
  // Samples are stored row by row along z: at resolution 3, x = 1 and z = 2 is index 7.
  const float h = heights[static_cast<size_t>(z) * resolution + x];
  return Vector3(x * spacing.x - half.x, h - half.y, z * spacing.z - half.z);
}

std::shared_ptr<HeightFieldData> BuildHeightField(const TerrainData& data, const Vector3& scale) {
  if (!data.Validate().empty()) return nullptr;
  auto field = std::make_shared<HeightFieldData>();
  // The sign of the scale is ignored and a zero axis is raised to 0.0001, so the spacing divided
  // by later does not vanish with it.
  const Vector3 size = data.size * glm::max(glm::abs(scale), Vector3(1e-4f));
  // A single sample is flat ground: Bullet needs at least two a side.
  const int source = data.heightmapResolution;
  const int n = std::max(source, 2);
  field->resolution = n;
  field->heights.resize(static_cast<size_t>(n) * n);
  const float yScale = size.y / data.size.y;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      field->heights[static_cast<size_t>(z) * n + x] = data.GetHeight(std::min(x, source - 1), std::min(z, source - 1)) * yScale;
  // n samples bound n - 1 cells: 5 samples across 100 units lie 25 apart.
  field->spacing = Vector3(size.x / static_cast<float>(n - 1), 1, size.z / static_cast<float>(n - 1));
  field->half = size * 0.5f;
  return field;
}

// Bullet keeps a pointer to the heights rather than a copy, so the field must outlive the shape
// and its array must not be resized.
std::unique_ptr<btCollisionShape> MakeHeightFieldShape(const HeightFieldData& field) {
  // The shape is centred on its height range: with 0 .. size.y that is the middle of our box.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(field.resolution, field.resolution, field.heights.data(),
                                                           0.0f, 2 * field.half.y, 1, false);
  shape->setLocalScaling(btVector3(field.spacing.x, 1, field.spacing.z));
  shape->buildAccelerator();
  return shape;
}

Vector3 ClosestOnHeightField(const HeightFieldData& field, const Vector3& p) {
  // Converting NaN or infinity to a cell index would be undefined, so such a point comes back
  // unchanged.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return p;
  const int n = field.resolution;
  const float cx = std::clamp(p.x + field.half.x, 0.0f, 2 * field.half.x);
  const float cz = std::clamp(p.z + field.half.z, 0.0f, 2 * field.half.z);
  // The far edge belongs to the last cell: with 5 samples, a quotient of 4 becomes cell 3.
  const int ix = std::min(static_cast<int>(cx / field.spacing.x), n - 2);
  const int iz = std::min(static_cast<int>(cz / field.spacing.z), n - 2);
  // The surface above or below the clamped point bounds the search to the cells within reach.
  Vector3 best = ClosestOnTriangle(p, field.Vertex(ix, iz), field.Vertex(ix, iz + 1), field.Vertex(ix + 1, iz));
  float bestD = glm::dot(best - p, best - p);
  // Nothing farther away horizontally can beat this first hit. With 5 samples, spacing 25, cx 60
  // and reach 30, cells 0 to 3 are searched, including a spare cell each side where the grid
  // allows.
  const float reach = std::sqrt(bestD);
  const int x0 = std::max(0, static_cast<int>((cx - reach) / field.spacing.x) - 1);
  const int x1 = std::min(n - 2, static_cast<int>((cx + reach) / field.spacing.x) + 1);
  const int z0 = std::max(0, static_cast<int>((cz - reach) / field.spacing.z) - 1);
  const int z1 = std::min(n - 2, static_cast<int>((cz + reach) / field.spacing.z) + 1);
  auto consider = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 q = ClosestOnTriangle(p, a, b, c);
    const float d = glm::dot(q - p, q - p);
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  };
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const Vector3 a = field.Vertex(x, z), b = field.Vertex(x + 1, z);
      const Vector3 c = field.Vertex(x + 1, z + 1), d = field.Vertex(x, z + 1);
      // Split as Bullet splits a cell: along the (x + 1, z) to (x, z + 1) diagonal.
      consider(a, d, b);
      consider(b, d, c);
    }
  return best;
}

}  // namespace detail

KESTREL_COMPONENT(TerrainCollider, Collider) { t.Field("terrainData", &TerrainCollider::terrainData); }

}  // namespace engine
