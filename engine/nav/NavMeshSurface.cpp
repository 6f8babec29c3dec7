/*
 * Ties a surface's life to the bake: it registers once, and later switches only mark the mesh
 * dirty, so several changes before the next use share one bake.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavSystem.h"
#include "engine/scene/Reflection.h"

namespace engine {

// AddSurface appends without looking for duplicates, so it belongs here and not in OnEnable, which
// runs at each re-enable.
void NavMeshSurface::Awake() {
  if (NavSystem* nav = NavSystem::Get()) nav->AddSurface(this);
}

void NavMeshSurface::OnEnable() {
  if (NavSystem* nav = NavSystem::Get()) nav->MarkDirty();
}

void NavMeshSurface::OnDisable() {
  if (NavSystem* nav = NavSystem::Get()) nav->MarkDirty();
}

void NavMeshSurface::OnDestroy() {
  if (NavSystem* nav = NavSystem::Get()) nav->MarkDirty();
}

KESTREL_COMPONENT(NavMeshSurface, Behaviour) {
  t.Field("layerMask", &NavMeshSurface::layerMask);
  t.Field("agentRadius", &NavMeshSurface::agentRadius);
  t.Field("agentHeight", &NavMeshSurface::agentHeight);
  t.Field("agentClimb", &NavMeshSurface::agentClimb);
  t.Field("agentSlope", &NavMeshSurface::agentSlope);
  t.Field("cellSize", &NavMeshSurface::cellSize);
  t.Field("cellHeight", &NavMeshSurface::cellHeight);
  t.Field("minRegionArea", &NavMeshSurface::minRegionArea);
}

}  // namespace engine
