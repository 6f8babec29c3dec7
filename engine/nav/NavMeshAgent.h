#pragma once
// A navigation agent that walks its object over the world's navigation mesh.
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshAgent : public Behaviour {
 public:
  // Editor fields; the game also writes them at run time.
  float speed = 3.5f;
  float angularSpeed = 120;
  float acceleration = 8;
  float stoppingDistance = 0;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  int areaMask = -1;
  int avoidancePriority = 50;
  bool autoTraverseOffMeshLink = true;
  bool updatePosition = true;
  bool updateRotation = true;

  bool isOnNavMesh() const;
  bool isStopped() const;
  void SetIsStopped(bool stopped);
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  bool pathPending() const;
  bool hasPath() const;
  float remainingDistance() const;
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 desiredVelocity() const;
  Vector3 nextPosition() const;
  bool isOnOffMeshLink() const;
  NavMeshPathStatus pathStatus() const;
  void ResetPath();
  bool Warp(const Vector3& position);
  bool CalculatePath(const Vector3& targetPosition, NavMeshPath& path) const;
};

}  // namespace engine
