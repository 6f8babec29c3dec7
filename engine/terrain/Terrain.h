#pragma once
// A terrain in the scene: its data placed at the object's position (terrains do not rotate or
// scale). Collision comes from a TerrainCollider on the same object.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

class Terrain : public Behaviour {
 public:
  Ref<TerrainData> terrainData;

  // The first terrain enabled on an active object (in the order they were enabled); null when
  // none. Kept as a list, since the walker asks every physics step.
  static Terrain* activeTerrain();
  // World position of the terrain's lower corner.
  Vector3 GetPosition() const;
  // Ground height (world y relative to the terrain's position) under pos; 0 without data.
  float SampleHeight(const Vector3& pos) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
