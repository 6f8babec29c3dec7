// Placeholder bodies until the navigation mesh lands: no mesh, every agent off it.
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"

namespace engine {

// Resets hit before reporting failure, so a caller that ignores the result reads default values
// and not those of an earlier query.
bool NavMesh::SamplePosition(const Vector3&, NavMeshHit& hit, float, int) {
  hit = NavMeshHit{};
  return false;
}
// Corners are emptied and the status set even though the call fails, so a path object reused
// between calls keeps nothing of its last route.
bool NavMesh::CalculatePath(const Vector3&, const Vector3&, int, NavMeshPath& path) {
  path.ClearCorners();
  path.status = NavMeshPathStatus::PathInvalid;
  return false;
}
// The match is exact and case-sensitive: "walkable" gives -1. The result is an index and not a
// mask, so "Jump" gives 2 while its mask bit is 1 << 2 = 4; test for -1 before shifting.
int NavMesh::GetAreaFromName(const std::string& areaName) {
  if (areaName == "Walkable") return 0;
  if (areaName == "Not Walkable") return 1;
  if (areaName == "Jump") return 2;
  return -1;
}

bool NavMeshAgent::isOnNavMesh() const { return false; }
bool NavMeshAgent::isStopped() const { return false; }
void NavMeshAgent::SetIsStopped(bool) {}
bool NavMeshAgent::SetDestination(const Vector3&) { return false; }
Vector3 NavMeshAgent::destination() const { return {0, 0, 0}; }
bool NavMeshAgent::pathPending() const { return false; }
bool NavMeshAgent::hasPath() const { return false; }
// An agent that has arrived reports zero as well, so a test on distance alone takes this for
// arrival; hasPath tells the two apart.
float NavMeshAgent::remainingDistance() const { return 0; }
Vector3 NavMeshAgent::velocity() const { return {0, 0, 0}; }
void NavMeshAgent::SetVelocity(const Vector3&) {}
Vector3 NavMeshAgent::desiredVelocity() const { return {0, 0, 0}; }
Vector3 NavMeshAgent::nextPosition() const { return {0, 0, 0}; }
bool NavMeshAgent::isOnOffMeshLink() const { return false; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return NavMeshPathStatus::PathInvalid; }
void NavMeshAgent::ResetPath() {}
bool NavMeshAgent::Warp(const Vector3&) { return false; }
bool NavMeshAgent::CalculatePath(const Vector3&, NavMeshPath& path) const {
  path.ClearCorners();
  path.status = NavMeshPathStatus::PathInvalid;
  return false;
}

// Only the content fields are listed; updatePosition and updateRotation stay out because they are
// run-time switches.
KESTREL_COMPONENT(NavMeshAgent, Behaviour) {
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("autoBraking", &NavMeshAgent::autoBraking);
  t.Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height);
  t.Field("baseOffset", &NavMeshAgent::baseOffset);
  t.Field("areaMask", &NavMeshAgent::areaMask);
  t.Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
  t.Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink);
}

}  // namespace engine
