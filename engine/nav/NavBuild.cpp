/*
 * Turns triangles and links into the byte block Detour loads as a navigation mesh, and computes a
 * hash that identifies such an input. Both paths first pass the settings through ResolvedSettings,
 * so the hash describes the values the bake really uses. The bake runs Recast's stages in a fixed
 * order, from voxels over regions and contours to polygons, each stage reading the one before.
 * Area numbers are shifted up by one for Recast and shifted back before Detour sees them. An empty
 * result means there was nothing to bake or a stage failed.
 */
#include "engine/nav/NavBuild.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bumped whenever the build steps change, so old cache files stop matching.
constexpr std::uint64_t kBuildVersion = 3;
// Six is also the most vertices Detour accepts in a polygon.
constexpr int kVertsPerPoly = 6;
// The bake's grids take some 64 bytes a cell of ground (heightfield, compact field, regions);
// bounded so a fine cell over a wide level is refused at once instead of running for minutes.
constexpr double kBytesPerCell = 64;
// This many cells at 64 bytes each is exactly the 1 GiB of kMaxBakeBytes, so the two limits should
// be changed together.
constexpr long long kMaxBakeCells = 16ll * 1024 * 1024;
constexpr long long kMaxBakeBytes = 1024ll * 1024 * 1024;
constexpr int kMaxSpanCells = 255;

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do that on each early return of the bake.
struct HfFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct ChfFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct CsetFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PmeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DmeshFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// 64-bit FNV-1a: xor a byte in, then multiply. The result depends on the order of the bytes, so
// reordering the Value calls changes each hash.
class Hasher {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  // Hashes the object's raw bytes, so T must have no padding, whose content is not defined, and no
  // pointers.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof(T));
  }
  std::uint64_t result() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

// Each triangle gets three vertices of its own, even where neighbours share corners. The areas
// list must keep one entry per triangle, as the bake indexes it by triangle number.
void NavBuildInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  triangles.push_back(base);
  triangles.push_back(base + 1);
  triangles.push_back(base + 2);
  areas.push_back(area);
}

NavBuildSettings ResolvedSettings(const NavBuildSettings& in) {
  NavBuildSettings s = in;
  s.agentRadius = std::max(s.agentRadius, 0.0f);
  s.agentHeight = std::max(s.agentHeight, 0.05f);
  s.agentClimb = std::max(s.agentClimb, 0.0f);
  s.agentSlope = std::clamp(s.agentSlope, 0.0f, 89.9f);
  // The order matters: the cell size comes from the clamped radius and the cell height from the
  // clamped cell size. With radius 0.6 and both sizes unset, the cells are 0.2 wide and 0.1 high.
  // The negated test also replaces NaN.
  if (!(s.cellSize > 0)) s.cellSize = s.agentRadius > 0 ? s.agentRadius / 3 : 0.1f;
  s.cellSize = std::max(s.cellSize, 0.01f);
  if (!(s.cellHeight > 0)) s.cellHeight = s.cellSize / 2;
  s.cellHeight = std::max(s.cellHeight, 0.01f);
  s.minRegionArea = std::max(s.minRegionArea, 0.0f);
  return s;
}

std::uint64_t HashNavInput(const NavBuildInput& input) {
  Hasher h;
  h.Value(kBuildVersion);
  // Resolved values are hashed, so leaving a size unset and writing out its default give the same
  // hash when the floats are equal.
  const NavBuildSettings s = ResolvedSettings(input.settings);
  h.Value(s.agentRadius);
  h.Value(s.agentHeight);
  h.Value(s.agentClimb);
  h.Value(s.agentSlope);
  h.Value(s.cellSize);
  h.Value(s.cellHeight);
  h.Value(s.minRegionArea);
  // The counts go in before the data so that the border between two lists is part of the hash.
  h.Value(input.vertices.size());
  if (!input.vertices.empty()) h.Bytes(input.vertices.data(), input.vertices.size() * sizeof(Vector3));
  h.Value(input.triangles.size());
  if (!input.triangles.empty()) h.Bytes(input.triangles.data(), input.triangles.size() * sizeof(int));
  if (!input.areas.empty()) h.Bytes(input.areas.data(), input.areas.size() * sizeof(int));
  h.Value(input.links.size());
  for (const NavBuildLink& l : input.links) {
    h.Value(l.start);
    h.Value(l.end);
    h.Value(l.biDirectional);
    h.Value(l.area);
  }
  return h.result();
}

std::vector<unsigned char> BuildNavData(const NavBuildInput& input) {
  if (input.empty()) return {};
  const NavBuildSettings s = ResolvedSettings(input.settings);
  const int nv = static_cast<int>(input.vertices.size());
  const int nt = static_cast<int>(input.triangles.size() / 3);
  // Recast reads the vertices as a flat float array, which requires Vector3 to be three packed
  // floats.
  const float* verts = &input.vertices[0].x;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the grid never grants the agent more than
  // it has. At cell height 0.3, a height of 2 becomes 7 cells and a climb of 0.5 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // World areas become cell counts: at cell size 0.5, a minimum of 2 square units is 8 cells and
  // the merge limit of 20 is 80.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20 / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  // Room above the highest surface for the agent.
  cfg.bmax[1] += s.agentHeight;
  // The grid size in doubles first: a huge level over a fine cell overflows an int.
  const double columns = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
  const double rows = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
  const double cells = columns * rows;
  const double bytes = cells * kBytesPerCell + static_cast<double>(nt) * 64;
  // Written as negated comparisons so that NaN bounds are refused too. A level of 1000 by 1000
  // units at cell size 0.1 needs about 100 million cells and stops here.
  if (!(cells <= static_cast<double>(kMaxBakeCells)) || !(bytes <= static_cast<double>(kMaxBakeBytes))) {
    Log::Error("NavMesh: the level is too large to bake at cell size " + std::to_string(cfg.cs) + ": " +
               std::to_string(static_cast<long long>(columns)) + " x " + std::to_string(static_cast<long long>(rows)) +
               " cells (about " + std::to_string(static_cast<long long>(bytes / (1024 * 1024))) + " MiB), at most " +
               std::to_string(kMaxBakeCells) + " cells and " + std::to_string(kMaxBakeBytes >> 20) +
               " MiB; use a larger cellSize");
    return {};
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return {};
  // Compact spans keep a clearance of at most 255 cells: a taller agent finds no floor anywhere.
  if (cfg.walkableHeight > kMaxSpanCells) {
    Log::Error("NavMesh: cannot bake with cell height " + std::to_string(cfg.ch) + ": the agent is " +
               std::to_string(cfg.walkableHeight) + " cells tall, at most " + std::to_string(kMaxSpanCells) +
               "; use a larger cellHeight");
    return {};
  }

  // Our area n is Recast area n + 1, so 0 stays "nothing walkable here".
  const float minUp = std::cos(s.agentSlope * 3.14159265f / 180.0f);
  // Triangles left at RC_NULL_AREA are still rasterized: nobody walks on them, but they block what
  // is below and beside them.
  std::vector<unsigned char> triAreas(static_cast<std::size_t>(nt), RC_NULL_AREA);
  for (int i = 0; i < nt; ++i) {
    const int area = input.areas[static_cast<std::size_t>(i)];
    // Area 1 counts as not walkable. The limit of 16 lets each area have its own bit in Detour's
    // 16-bit polygon flags.
    if (area == 1 || area < 0 || area >= 16) continue;
    const Vector3& a = input.vertices[static_cast<std::size_t>(input.triangles[3 * i])];
    const Vector3& b = input.vertices[static_cast<std::size_t>(input.triangles[3 * i + 1])];
    const Vector3& c = input.vertices[static_cast<std::size_t>(input.triangles[3 * i + 2])];
    const Vector3 n = glm::cross(b - a, c - a);
    // Dividing the normal's y by this length gives the cosine of the slope: a 30 degree face has
    // 0.866 and passes a 45 degree limit of 0.707. Triangles without area have length 0 and stay
    // unwalkable.
    const float len = glm::length(n);
    // Either winding counts: hand-made meshes are not always wound the same way.
    if (len > 0 && std::fabs(n.y) / len > minUp) triAreas[static_cast<std::size_t>(i)] = static_cast<unsigned char>(area + 1);
  }

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HfFree> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rcRasterizeTriangles(&ctx, verts, nv, input.triangles.data(), triAreas.data(), nt, *hf, cfg.walkableClimb))
    return {};
  // This filter makes low steps walkable again, so it runs before the two that take away ledges
  // and spots with too little headroom; later it could undo the ledge filter.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, ChfFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return {};
  // The compact field replaces the heightfield from here on, so its memory is released before the
  // next stages allocate theirs.
  hf.reset();
  // Shrinks the floor by the agent's radius, so that a path for a point keeps the whole agent off
  // the walls. It must precede the regions, which are grown from the distance field of what
  // remains.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  std::unique_ptr<rcContourSet, CsetFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
  std::unique_ptr<rcPolyMesh, PmeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  std::unique_ptr<rcPolyMeshDetail, DmeshFree> dmesh(rcAllocPolyMeshDetail());
  // Takes its heights from the compact field, which therefore has to live until here.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return {};
  if (pmesh->npolys == 0) return {};
  // Detour's vertex indices are 16 bits wide, with 0xffff reserved.
  if (pmesh->nverts >= 0xffff) {
    Log::Warning("NavMesh: the level has too many mesh vertices to bake in one piece");
    return {};
  }

  std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh->npolys));
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Undoes the shift by one: Recast area 4 becomes area 3 again, with flag 1 << 3 = 8.
    const int area = pmesh->areas[i] - 1;
    pmesh->areas[i] = static_cast<unsigned char>(area);
    flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << area);
  }

  const std::size_t nl = input.links.size();
  // Six floats per link, start then end. Detour's parameters only point into these vectors, so
  // they must outlive dtCreateNavMeshData.
  std::vector<float> linkVerts(nl * 6), linkRad(nl, s.agentRadius);
  std::vector<unsigned char> linkDir(nl), linkArea(nl);
  std::vector<unsigned short> linkFlags(nl);
  std::vector<unsigned int> linkIds(nl);
  for (std::size_t i = 0; i < nl; ++i) {
    const NavBuildLink& l = input.links[i];
    std::memcpy(&linkVerts[i * 6], &l.start.x, 3 * sizeof(float));
    std::memcpy(&linkVerts[i * 6 + 3], &l.end.x, 3 * sizeof(float));
    linkDir[i] = l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0;
    // Link areas outside the range are clamped, not skipped as for triangles: 20 becomes 15. Area
    // 1 is kept as well.
    const int area = std::clamp(l.area, 0, 15);
    linkArea[i] = static_cast<unsigned char>(area);
    linkFlags[i] = static_cast<unsigned short>(1u << area);
    // The link's index in input.links serves as its user id, so a connection in the mesh can be
    // traced back to its link.
    linkIds[i] = static_cast<unsigned int>(i);
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = flags.data();
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  if (nl > 0) {
    p.offMeshConVerts = linkVerts.data();
    p.offMeshConRad = linkRad.data();
    p.offMeshConDir = linkDir.data();
    p.offMeshConAreas = linkArea.data();
    p.offMeshConFlags = linkFlags.data();
    p.offMeshConUserID = linkIds.data();
    p.offMeshConCount = static_cast<int>(nl);
  }
  // These three are in world units, unlike the cell counts of the same names in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    Log::Warning("NavMesh: Detour could not make mesh data from the bake");
    return {};
  }
  // The block belongs to Detour's allocator, so it is copied out and then released with dtFree.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace engine
