#pragma once
// Queries on the current world's walkable mesh. Area masks have one bit per area (AllAreas = -1);
// the built-in areas are 0 "Walkable", 1 "Not Walkable" (never part of the mesh) and 2 "Jump".
//
// - SamplePosition finds the nearest mesh point within `maxDistance` of the source.
// - CalculatePath snaps both ends to the mesh within a search box (2 m across, 3 m up and down);
//   an end with no mesh there gives PathInvalid and false. A target the source cannot reach gives
//   PathPartial: the path ends at the reachable point nearest to it.
// - Without a mesh (no surface, or nothing walkable) every query fails cleanly.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
 public:
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  const std::vector<Vector3>& corners() const { return corners_; }
  // Keeps the storage, so a path reused for every query stops allocating once warm.
  void ClearCorners() { corners_.clear(); }

 private:
  friend class NavSystem;
  std::vector<Vector3> corners_;
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  int mask = 0;  // the area bit of the mesh under the point
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
  // Walks the mesh surface from source toward target; true (with the hit) when an edge of the
  // mesh stops it first, false when the target is reached.
  static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask);
  // -1 for an unknown name.
  static int GetAreaFromName(const std::string& areaName);
};

}  // namespace engine
