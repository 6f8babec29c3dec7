/*
 * Forwards the three mesh queries to the current NavSystem and fills in a failure result itself
 * when there is none.
 */
#include "engine/nav/NavMesh.h"

#include <limits>

#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Clears the corners as well, so a reused path does not show the route of an earlier query.
void Invalid(NavMeshPath& path) {
  path.ClearCorners();
  path.status = NavMeshPathStatus::PathInvalid;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  if (NavSystem* nav = NavSystem::Get()) return nav->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
  hit = NavMeshHit{};
  // Infinity rather than zero, so code comparing distances does not take this for a close hit.
  hit.position = Vector3(std::numeric_limits<float>::infinity());
  hit.distance = std::numeric_limits<float>::infinity();
  return false;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  if (NavSystem* nav = NavSystem::Get()) return nav->CalculatePath(sourcePosition, targetPosition, areaMask, path);
  Invalid(path);
  return false;
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask) {
  if (NavSystem* nav = NavSystem::Get()) return nav->Raycast(sourcePosition, targetPosition, hit, areaMask);
  // With no mesh the ray counts as blocked at its source, at distance 0 and with an empty mask.
  hit = NavMeshHit{};
  hit.position = sourcePosition;
  hit.hit = true;
  return true;
}

int NavMesh::GetAreaFromName(const std::string& areaName) {
  // The match is exact, case included: "walkable" gives -1.
  if (areaName == "Walkable") return 0;
  if (areaName == "Not Walkable") return 1;
  if (areaName == "Jump") return 2;
  return -1;
}

}  // namespace engine
