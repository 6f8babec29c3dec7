/*
 * Keeps one shared list of enabled terrains and answers height queries by turning a world position
 * into fractions of the terrain's size, which the data then interpolates. Enabling appends and
 * disabling removes, so the first living entry is the active terrain.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::vector<Ref<Terrain>>& EnabledTerrains() {
  static std::vector<Ref<Terrain>> list;
  return list;
}

}  // namespace

KESTREL_STATICS(Terrain) { EnabledTerrains().clear(); }

Terrain* Terrain::activeTerrain() {
  for (const Ref<Terrain>& t : EnabledTerrains()) {
    if (Terrain* alive = t.get()) return alive;
  }
  return nullptr;
}

void Terrain::OnEnable() { EnabledTerrains().push_back(Ref<Terrain>(this)); }

void Terrain::OnDisable() {
  auto& list = EnabledTerrains();
  // Entries whose terrain is already gone are dropped in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Terrain>& t) { return !t || t.get() == this; }),
             list.end());
}

Vector3 Terrain::GetPosition() const { return transform()->position(); }

float Terrain::SampleHeight(const Vector3& pos) const {
  const TerrainData* data = terrainData.get();
  if (!data || data->size.x <= 0 || data->size.z <= 0) return 0;
  const Vector3 local = pos - GetPosition();
  // With size.x 200, a point 50 past the corner gives u = 0.25.
  return data->GetInterpolatedHeight(local.x / data->size.x, local.z / data->size.z);
}

KESTREL_COMPONENT(Terrain, Behaviour) { t.Field("terrainData", &Terrain::terrainData); }

}  // namespace engine
