/*
 * Owns the world's Detour mesh, its query object and the agents' crowd, and rebuilds the three
 * together. Surface and scene changes only set dirty_; the next query, frame or added agent then
 * runs Bake, which gathers geometry, loads or builds the mesh data and places the registered
 * agents again. Queries turn world points into polygons through FindNearest and share one filter
 * and the scratch buffers polys_ and straight_, so they must not overlap. Each frame links are
 * synced, agents prepare, the crowd moves and agents take over the outcome, in that order.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

// NavPolyRef values and arrays go straight to Detour, whose dtPolyRef is 32 or 64 bits wide
// depending on how it was built.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "the library was built with another polygon reference size");

namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxAgents = 256;
// Has to match NavMeshAgent::kMaxRadius, since the crowd is sized for no larger agent.
constexpr float kMaxAgentRadius = 2;
}  // namespace

// Each corner takes three floats, and a path has room for two corners more than polygons: 3 * (512
// + 2) = 1542 floats.
NavSystem::NavSystem()
    : filter_(std::make_unique<dtQueryFilter>()),
      polys_(kMaxPathPolys),
      straight_(3 * (kMaxPathPolys + 2)) {}

NavSystem::~NavSystem() { DropMesh(); }

NavSystem* NavSystem::Get() {
  World* w = World::Current();
  return w ? &w->GetSystem<NavSystem>() : nullptr;
}

void NavSystem::AddSurface(NavMeshSurface* surface) {
  surfaces_.emplace_back(surface);
  dirty_ = true;
}

// Agents leave while the crowd still exists, and the crowd and query go before the mesh they point
// into. Detour's free functions accept null, so this also cleans up after a UseData that failed
// halfway. The link and filter tables refer to this mesh and are emptied with it.
void NavSystem::DropMesh() {
  for (const auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) agent->LeaveCrowd();
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
  links_.clear();
  linkPolys_.clear();
  linkActive_.clear();
  crowdFilterMasks_.clear();
}

// Takes data by value because BakeMesh still needs its own copy for the cache.
bool NavSystem::UseData(std::vector<unsigned char> data) {
  if (data.empty()) return true;  // nothing walkable: no mesh, queries fail
  mesh_ = dtAllocNavMesh();
  auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!mesh_ || !bytes) {
    dtFree(bytes);
    return false;
  }
  std::copy(data.begin(), data.end(), bytes);
  // With DT_TILE_FREE_DATA the mesh owns bytes once init succeeds; after a failure they still
  // belong to this method. They come from dtAlloc because Detour releases them with dtFree.
  if (dtStatusFailed(mesh_->init(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxQueryNodes)) || !crowd_ ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_)) {
    DropMesh();
    return false;
  }
  // Slot 0 is kept for all areas, the slot CrowdFilter falls back to.
  crowdFilterMasks_.push_back(NavMesh::AllAreas);
  crowd_->getEditableFilter(0)->setIncludeFlags(0xffff);
  return true;
}

void NavSystem::Bake() {
  BakeMesh();
  // Every agent again, so those that found no mesh say so.
  for (std::size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* agent = agents_[i].get()) agent->Place();
}

void NavSystem::BakeMesh() {
  DropMesh();
  // Cleared before the early returns, so a bake that ends without a mesh is not repeated by every
  // later query.
  dirty_ = false;
  std::vector<NavMeshSurface*> live;
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(), [](const auto& s) { return !s; }),
                  surfaces_.end());
  for (const auto& s : surfaces_)
    if (s->isActiveAndEnabled()) live.push_back(s.get());
  sourceScenes_.clear();
  if (live.empty()) return;

  World* world = World::Current();
  if (!world) return;
  NavGathered g = GatherNavInput(*world, live);
  sourceScenes_ = std::move(g.scenes);
  const std::uint64_t hash = HashNavInput(g.input);
  std::vector<unsigned char> data;
  bool fromCache = cache_.Load(hash, data);
  if (fromCache) {
    ++cacheHits_;
    if (!UseData(data)) {
      Log::Warning("NavMesh: the cached mesh could not be used; baking it again");
      // Dropping the entry and clearing fromCache leads into the build below, which stores a fresh
      // mesh under the same hash.
      cache_.Forget(hash);
      fromCache = false;
    }
  }
  if (!fromCache) {
    ++bakes_;
    data = BuildNavData(g.input);
    if (data.empty()) Log::Warning("NavMesh: the surfaces found no walkable geometry; the mesh is empty");
    if (!UseData(data)) {
      Log::Warning("NavMesh: the baked mesh could not be used; the world has no walkable mesh");
      return;
    }
    // Stored only after UseData accepted it, so data that Detour refuses does not reach the cache.
    cache_.Store(hash, data);
  }
  if (!mesh_) return;

  // Link numbers were baked as the connections' user ids.
  links_ = std::move(g.links);
  linkPolys_.assign(links_.size(), 0);
  // Starting from true makes the SyncLinks call below write only the links that are switched off.
  linkActive_.assign(links_.size(), true);
  // The const pointer selects the public getTile; the non-const overload is private in dtNavMesh.
  const dtNavMesh* cm = mesh_;
  for (int i = 0; i < cm->getMaxTiles(); ++i) {
    const dtMeshTile* tile = cm->getTile(i);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh_->getPolyRefBase(tile);
    for (int k = 0; k < tile->header->offMeshConCount; ++k) {
      const dtOffMeshConnection& con = tile->offMeshCons[k];
      // The base holds the tile's bits with polygon index 0, so or-ing in the index gives the full
      // reference. A link that got no connection keeps 0, which SyncLinks skips.
      if (con.userId < linkPolys_.size()) linkPolys_[con.userId] = base | con.poly;
    }
  }
  SyncLinks();
}

bool NavSystem::EnsureBuilt() {
  if (dirty_) Bake();
  return mesh_ != nullptr;
}

// A link is opened or closed through its polygon's flags, with no new bake. Flags of 0 match no
// filter, so paths avoid it; an active link in area 2 gets 1 << 2 = 4. Polygons are written only
// when the state changes, so a new area on a link that stays active is not picked up here.
void NavSystem::SyncLinks() {
  for (std::size_t i = 0; i < links_.size(); ++i) {
    const OffMeshLink* link = links_[i].get();
    const bool on = link && link->activated && link->isActiveAndEnabled();
    if (linkPolys_[i] == 0 || (on == linkActive_[i] && mesh_)) continue;
    const int area = std::clamp(link ? link->area : 0, 0, 15);
    mesh_->setPolyFlags(linkPolys_[i], on ? static_cast<unsigned short>(1u << area) : 0);
    linkActive_[i] = on;
  }
}

// Rewrites the one shared filter, so the reference is good only until a call with another mask.
// Bit n admits area n: mask 5 admits areas 0 and 2.
const dtQueryFilter& NavSystem::Filter(int areaMask) {
  filter_->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  return *filter_;
}

// A position in crowdFilterMasks_ is also the crowd's filter slot, so agents with equal masks
// share one. Slots are given back only by DropMesh.
int NavSystem::CrowdFilter(int areaMask) {
  if (!crowd_) return 0;
  for (std::size_t i = 0; i < crowdFilterMasks_.size(); ++i)
    if (crowdFilterMasks_[i] == areaMask) return static_cast<int>(i);
  if (crowdFilterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    Log::Warning("NavMeshAgent: too many different area masks; an agent walks on every area");
    return 0;
  }
  const int slot = static_cast<int>(crowdFilterMasks_.size());
  crowdFilterMasks_.push_back(areaMask);
  crowd_->getEditableFilter(slot)->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  return slot;
}

// Extents are half sizes of the search box. Detour reports success with a zero ref when the box
// holds no polygon, hence the second test; onMesh is then left untouched. May bake first if the
// mesh is dirty.
NavPolyRef NavSystem::FindNearest(const Vector3& point, const Vector3& extents, int areaMask, Vector3& onMesh) {
  if (!EnsureBuilt()) return 0;
  dtPolyRef ref = 0;
  float nearest[3] = {point.x, point.y, point.z};
  const float ext[3] = {extents.x, extents.y, extents.z};
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, &Filter(areaMask), &ref, nearest)) || !ref) return 0;
  onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

bool NavSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  const float inf = std::numeric_limits<float>::infinity();
  hit.position = Vector3(inf);
  hit.distance = inf;
  // Written as a negation so that NaN fails too; one infinite or NaN coordinate makes the whole
  // sum non-finite.
  if (!(maxDistance >= 0) || !std::isfinite(source.x + source.y + source.z)) return false;
  const float reach = std::min(maxDistance, 1e6f);
  Vector3 p;
  const NavPolyRef ref = FindNearest(source, Vector3(reach), areaMask, p);
  if (!ref) return false;
  const float d = glm::length(p - source);
  // The search covers a box but the limit is a radius: with maxDistance 1, a point offset by (0.9,
  // 0, 0.9) is in the box yet about 1.27 away.
  if (d > maxDistance) return false;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  hit.position = p;
  hit.normal = Vector3(0, 1, 0);
  hit.distance = d;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

bool NavSystem::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  path.status = NavMeshPathStatus::PathInvalid;
  const Vector3 ext(kSearchHalfWidth, kSearchHalfHeight, kSearchHalfWidth);
  Vector3 from, to;
  const dtPolyRef start = FindNearest(source, ext, areaMask, from);
  if (!start) return false;
  const dtPolyRef end = FindNearest(target, ext, areaMask, to);
  if (!end) return false;
  const dtQueryFilter& filter = Filter(areaMask);
  int count = 0;
  const dtStatus st = query_->findPath(start, end, &from.x, &to.x, &filter, polys_.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  // An unreachable target ends on another polygon than end, and so does a route cut off at
  // kMaxPathPolys. The end point is then moved onto the last polygon reached, or the corners would
  // aim at a place outside the corridor.
  const bool partial = polys_[static_cast<std::size_t>(count - 1)] != end || dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (partial) query_->closestPointOnPoly(polys_[static_cast<std::size_t>(count - 1)], &target.x, &to.x, nullptr);
  int corners = 0;
  if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys_.data(), count, straight_.data(), nullptr,
                                              nullptr, &corners, kMaxPathPolys + 2)))
    return false;
  auto& out = path.corners_;
  for (int i = 0; i < corners; ++i)
    out.emplace_back(straight_[static_cast<std::size_t>(3 * i)], straight_[static_cast<std::size_t>(3 * i + 1)],
                     straight_[static_cast<std::size_t>(3 * i + 2)]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Returns true when the way is blocked, and a source with no mesh near it counts as blocked on the
// spot.
bool NavSystem::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  Vector3 from;
  const dtPolyRef start =
      FindNearest(source, Vector3(kSearchHalfWidth, kSearchHalfHeight, kSearchHalfWidth), areaMask, from);
  if (!start) {
    hit.position = source;
    hit.hit = true;
    return true;
  }
  float t = 0;
  float normal[3] = {0, 0, 0};
  int count = 0;
  if (dtStatusFailed(query_->raycast(start, &from.x, &target.x, &Filter(areaMask), &t, normal, polys_.data(), &count,
                                     kMaxPathPolys))) {
    hit.position = from;
    hit.hit = true;
    return true;
  }
  // Detour leaves t at a huge value when the ray reaches the target. Otherwise t is a fraction:
  // from x = 0 to x = 10 with t = 0.4 stops at x = 4.
  const bool blocked = t <= 1;
  const Vector3 end = blocked ? from + (target - from) * t : target;
  hit.position = end;
  if (count > 0) {
    // Detour's ray ignores height, so y is read from the last polygon crossed; the interpolated y
    // stays if that fails.
    float h = end.y;
    if (dtStatusSucceed(query_->getPolyHeight(polys_[static_cast<std::size_t>(count - 1)], &end.x, &h)))
      hit.position.y = h;
    unsigned char area = 0;
    mesh_->getPolyArea(polys_[static_cast<std::size_t>(count - 1)], &area);
    hit.mask = 1 << area;
  }
  hit.normal = Vector3(normal[0], normal[1], normal[2]);
  hit.distance = glm::length(hit.position - from);
  hit.hit = blocked;
  return blocked;
}

// Sums the corner-to-corner distances: from (0,0,0) over (3,0,0) to (3,0,4) is 3 + 4 = 7. Falls
// back to the straight distance when no corners come out. Overwrites straight_.
float NavSystem::PathLength(const Vector3& from, const Vector3& to, const NavPolyRef* polys, int count, int) {
  if (!query_ || count <= 0) return 0;
  int corners = 0;
  if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, std::min(count, kMaxPathPolys), straight_.data(),
                                              nullptr, nullptr, &corners, kMaxPathPolys + 2)) ||
      corners == 0)
    return glm::length(to - from);
  float length = 0;
  Vector3 prev = from;
  for (int i = 0; i < corners; ++i) {
    const Vector3 c(straight_[static_cast<std::size_t>(3 * i)], straight_[static_cast<std::size_t>(3 * i + 1)],
                    straight_[static_cast<std::size_t>(3 * i + 2)]);
    length += glm::length(c - prev);
    prev = c;
  }
  return length;
}

void NavSystem::AddAgent(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.emplace_back(agent);
  if (dirty_) Bake();  // places every agent, this one too
  else agent->Place();
}

// The agent gives up its crowd slot before its entry goes, because DropMesh reaches only listed
// agents. Entries whose agent is gone are swept out too.
void NavSystem::RemoveAgent(NavMeshAgent* agent) {
  agent->LeaveCrowd();
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [&](const auto& a) { return !a || a.raw() == agent; }),
                agents_.end());
}

// Scenes that gave nothing to the last bake can go without a new one.
void NavSystem::OnSceneUnloaded(Scene* scene) {
  if (sourceScenes_.count(scene)) dirty_ = true;
}

void NavSystem::AfterUpdate() {
  EnsureBuilt();
  if (!crowd_) return;
  SyncLinks();
  const float dt = Time::deltaTime;
  // Indexing stays valid if agents_ grows during a call, where an iterator would not.
  for (std::size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* a = agents_[i].get()) a->BeforeCrowd(dt);
  // With a zero time step the crowd stands still, but agents still get both calls.
  if (dt > 0) crowd_->update(dt, nullptr);
  for (std::size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* a = agents_[i].get()) a->AfterCrowd(dt);
}

}  // namespace engine
