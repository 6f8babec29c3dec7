#pragma once
// Baking the walkable mesh: what goes in (world-space triangles with areas, links, settings), the
// hash that keys the cache, and the Recast/Detour build that turns it into Detour tile data.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float agentSlope = 45;
  float cellSize = 0;    // 0: a third of the radius
  float cellHeight = 0;  // 0: half the cell size
  float minRegionArea = 2;  // square metres
};

struct NavBuildLink {
  Vector3 start{0, 0, 0};
  Vector3 end{0, 0, 0};
  bool biDirectional = true;
  int area = 2;
  bool activated = true;
};

struct NavBuildInput {
  NavBuildSettings settings;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  std::vector<int> areas;      // one per triangle; 1 ("Not Walkable") only blocks
  std::vector<NavBuildLink> links;

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
  bool empty() const { return triangles.empty(); }
};

// Settings with the derived defaults filled in and the values kept in a range Recast accepts.
NavBuildSettings ResolvedSettings(const NavBuildSettings& s);

// Everything that changes the baked mesh goes into the hash.
std::uint64_t HashNavInput(const NavBuildInput& input);

// Detour tile data for dtNavMesh::init(data, size, DT_TILE_FREE_DATA) (bytes kept here); empty
// when the input has nothing walkable.
std::vector<unsigned char> BuildNavData(const NavBuildInput& input);

}  // namespace engine
