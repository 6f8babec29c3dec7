#pragma once
// Queries on the world's navigation mesh.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  int mask = 0;
  bool hit = false;
};

class NavMeshPath {
 public:
  const std::vector<Vector3>& corners() const { return corners_; }
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() { corners_.clear(); }

 private:
  friend class NavMesh;
  friend class NavMeshAgent;
  std::vector<Vector3> corners_;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
  static int GetAreaFromName(const std::string& areaName);
};

}  // namespace engine
