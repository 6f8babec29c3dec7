#pragma once
// The navigation service of a world: one walkable mesh baked from every loaded scene's
// NavMeshSurface, the queries on it, and the crowd its agents move in.
//
// - The mesh is baked lazily, once the scene's objects exist: at the first agent placement or
//   query, and at the latest in the first frame's after-update phase. A scene with a surface that
//   loads or unloads (or a surface destroyed) marks it for a new bake; the agents are placed again
//   on the new mesh.
// - Several surfaces share one mesh: the first surface's agent settings, every surface's layers.
// - The bake is keyed by a hash of its input; the data is reused from the cache (see NavCache).
// - Agents move in the after-update phase, in the order they were enabled. No threads, no clocks:
//   the same frames give the same results.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/World.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// Detour's polygon reference (32 bits in the library we link).
using NavPolyRef = unsigned int;

class NavMeshAgent;
class NavMeshSurface;
class OffMeshLink;

class NavSystem : public System {
 public:
  NavSystem();
  ~NavSystem() override;

  // The current world's navigation system, or null without a world.
  static NavSystem* Get();

  // Where baked meshes are kept between runs (the runner's data folder + "/navcache").
  void SetCacheFolder(const std::filesystem::path& folder) { cache_.SetFolder(folder); }
  const NavCache& cache() const { return cache_; }

  void AddSurface(NavMeshSurface* surface);
  void MarkDirty() { dirty_ = true; }
  // Bakes when marked; true when there is a mesh to walk on.
  bool EnsureBuilt();
  // How many bakes ran and how many came from the cache (tests and the runner's log read these).
  int bakeCount() const { return bakes_; }
  int cacheHitCount() const { return cacheHits_; }

  // ---- queries (areaMask: one bit per area) ----
  // Nearest mesh point within the box of half-size `extents`; 0 when none.
  NavPolyRef FindNearest(const Vector3& point, const Vector3& extents, int areaMask, Vector3& onMesh);
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  // Length of the straight path along `polys` from `from` to `to`.
  float PathLength(const Vector3& from, const Vector3& to, const NavPolyRef* polys, int count, int areaMask);

  // ---- engine use (agents) ----
  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  dtCrowd* crowd() const { return crowd_; }
  // The crowd's filter slot for an area mask.
  int CrowdFilter(int areaMask);
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);

  SystemPhase phase() const override { return SystemPhase::Scripts; }
  void AfterUpdate() override;
  void OnSceneUnloaded(Scene* scene) override;

  static constexpr float kSearchHalfWidth = 2;   // destinations and path ends
  static constexpr float kSearchHalfHeight = 3;

 private:
  void Bake();
  void BakeMesh();
  void DropMesh();
  bool UseData(std::vector<unsigned char> data);
  const dtQueryFilter& Filter(int areaMask);
  void SyncLinks();

  NavCache cache_;
  bool dirty_ = false;
  int bakes_ = 0;
  int cacheHits_ = 0;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<Ref<OffMeshLink>> links_;            // by the link number baked into the mesh
  std::vector<NavPolyRef> linkPolys_;           // their connection polygons
  std::vector<bool> linkActive_;
  std::unordered_set<const Scene*> sourceScenes_;  // scenes whose objects went into the mesh

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<int> crowdFilterMasks_;
  std::vector<NavPolyRef> polys_;  // scratch, sized once
  std::vector<float> straight_;
};

}  // namespace engine
