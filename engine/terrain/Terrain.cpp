#include "engine/terrain/Terrain.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

Terrain* Terrain::activeTerrain() { return FindObjectOfType<Terrain>(); }

Vector3 Terrain::GetPosition() const { return transform()->position(); }

float Terrain::SampleHeight(const Vector3& pos) const {
  const TerrainData* data = terrainData.get();
  if (!data || data->size.x <= 0 || data->size.z <= 0) return 0;
  const Vector3 local = pos - GetPosition();
  return data->GetInterpolatedHeight(local.x / data->size.x, local.z / data->size.z);
}

KESTREL_COMPONENT(Terrain, Behaviour) { t.Field("terrainData", &Terrain::terrainData); }

}  // namespace engine
