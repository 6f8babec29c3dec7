#pragma once
// A character that walks on the world's walkable mesh, in a crowd that keeps agents apart.
//
// - Enabling the agent (or activating its object) places it at the nearest mesh point within
//   1 m sideways and 2 m up or down of its transform. With no mesh there it is not on the mesh
//   (isOnNavMesh false, one warning) and every call is a no-op returning false or zero. Disabling
//   takes it out of the crowd; its path is gone, its isStopped flag stays.
// - Agents move in the after-update phase (after Update and delayed calls, before LateUpdate) at
//   `speed`, changing velocity by at most `acceleration` per second, and stop once the path's
//   remaining distance is within `stoppingDistance`; with `autoBraking` they slow down so as to
//   stop there. `updatePosition` writes the transform (position + baseOffset up); `updateRotation`
//   turns it about the vertical toward the velocity at `angularSpeed` degrees per second.
// - SetDestination snaps the point to the mesh within 2 m sideways and 3 m up or down; with no mesh
//   there it returns false and the old path stays. The path is planned by the crowd: pathPending
//   is true until it is, then pathStatus is PathComplete, or PathPartial when the point cannot be
//   reached (the path ends at the reachable point nearest to it).
// - remainingDistance: along the path's corners from the agent to the path's end; 0 with no path.
// - isStopped halts the agent (braking at `acceleration`) and keeps its path; false resumes it.
// - Off-mesh links on the path are crossed in a straight line at `speed`, with isOnOffMeshLink
//   true meanwhile. Without autoTraverseOffMeshLink the agent waits at the link until
//   CompleteOffMeshLink (or Warp).
// - A transform moved by game code while the agent is enabled (and updatePosition) is taken as a
//   warp that keeps the destination. Warp itself drops the path.
// - The content fields may be written at any time; they apply from the next frame.
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Bounds of `radius` and `height` (metres): a value outside [0, bound] is an error line and the
  // agent uses the nearest bound. The crowd's neighbour range is 12 radii.
  static constexpr float kMaxRadius = 2;
  static constexpr float kMaxHeight = 10;

  // Content fields.
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;
  float stoppingDistance = 0;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  int areaMask = NavMesh::AllAreas;
  int avoidancePriority = 50;  // kept for content; the crowd weighs every agent the same
  bool autoTraverseOffMeshLink = true;
  // Run-time switches (not content).
  bool updatePosition = true;
  bool updateRotation = true;

  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  bool pathPending() const;
  bool hasPath() const;
  float remainingDistance() const;
  NavMeshPathStatus pathStatus() const;
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 desiredVelocity() const;
  Vector3 nextPosition() const;
  bool isOnOffMeshLink() const;
  void CompleteOffMeshLink();
  void ResetPath();
  bool Warp(const Vector3& position);
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  void OnEnable() override;
  void OnDisable() override;

  // ---- engine use (NavSystem) ----
  void Place();
  void LeaveCrowd();
  void BeforeCrowd(float dt);
  void AfterCrowd(float dt);

 private:
  struct State;
  bool InCrowd() const;
  bool Enter(const Vector3& position);
  void Request();
  void SyncParams(float dt);
  void StartLink(float dt);
  void WriteTransform(float dt);
  Vector3 Feet() const;
  float BoundedRadius() const;
  float BoundedHeight() const;
  float BoundedSize(const char* field, float value, float hi, float& reported, bool& wasReported) const;

  NavSystem* system_ = nullptr;
  int index_ = -1;  // slot in the crowd
  bool stopped_ = false;
  std::unique_ptr<State> s_;
};

}  // namespace engine
