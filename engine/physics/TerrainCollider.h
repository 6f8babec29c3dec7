#pragma once
// The ground of a terrain for physics: a height field over the terrain data, its lower corner at
// the object's position. Rays, casts, overlaps and bodies meet it as any static collider, and its
// hits name this collider. The heights are read when the collider enters physics (enable it
// again after changing them). Terrain objects are meant to keep scale 1 and no rotation.
#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  Ref<TerrainData> terrainData;
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
