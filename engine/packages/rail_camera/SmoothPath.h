#pragma once
// The rail-camera package's rail and the cart that rides it. A rail is waypoints local to its
// object joined by straight legs; a cart moves along it at its speed in world units per second of
// scaled time and stops at the rail's end.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SmoothPath : public Behaviour {
 public:
  std::vector<Vector3> m_Waypoints;

  // Length of the rail in world units (its object's scale applies).
  float PathLength() const;
  // The world point at a distance along the rail, clamped to its ends; the object's own position
  // for a rail without waypoints.
  Vector3 EvaluatePosition(float distance) const;
  // The direction of travel at that distance (the rail's forward when it has no leg).
  Vector3 EvaluateTangent(float distance) const;
};

class DollyCart : public Behaviour {
 public:
  Ref<SmoothPath> m_Path;
  float m_Speed = 0;     // world units per second
  float m_Position = 0;  // distance travelled along the rail

  void Update() override;

  // Puts the cart at its current distance on its rail (nothing without a rail).
  void Place();
};

}  // namespace engine
