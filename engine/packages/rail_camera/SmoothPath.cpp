/*
 * Measures and samples straight legs between waypoints, and moves a cart along them by distance.
 * Length, position and tangent share one leg walk, so they agree on where each leg ends.
 */
#include "engine/packages/rail_camera/SmoothPath.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

KESTREL_COMPONENT(SmoothPath, Behaviour) { t.Field("m_Waypoints", &SmoothPath::m_Waypoints); }

KESTREL_COMPONENT(DollyCart, Behaviour) {
  t.Field("m_Path", &DollyCart::m_Path);
  t.Field("m_Speed", &DollyCart::m_Speed);
  t.Field("m_Position", &DollyCart::m_Position);
}

namespace {

// Walks the legs in world space; calls leg(a, b, length) until it returns true.
template <typename Leg>
void ForEachLeg(const SmoothPath& path, Leg leg) {
  // Waypoints are local to the path's transform, so scaling the path changes its length.
  const Transform* own = path.transform();
  for (std::size_t i = 1; i < path.m_Waypoints.size(); ++i) {
    const Vector3 a = own->TransformPoint(path.m_Waypoints[i - 1]);
    const Vector3 b = own->TransformPoint(path.m_Waypoints[i]);
    if (leg(a, b, glm::length(b - a))) return;
  }
}

}  // namespace

float SmoothPath::PathLength() const {
  float total = 0;
  ForEachLeg(*this, [&](const Vector3&, const Vector3&, float length) {
    total += length;
    return false;
  });
  return total;
}

Vector3 SmoothPath::EvaluatePosition(float distance) const {
  if (m_Waypoints.empty()) return transform()->position();
  Vector3 result = transform()->TransformPoint(m_Waypoints.front());
  float left = std::max(distance, 0.0f);
  ForEachLeg(*this, [&](const Vector3& a, const Vector3& b, float length) {
    // With legs of 3 and 4, distance 5 leaves 2 for the second leg and gives its midpoint, 2 / 4.
    // The length test prevents dividing by zero on coincident waypoints. Past the end, the last
    // waypoint remains the result.
    if (left <= length && length > 0) {
      result = a + (b - a) * (left / length);
      return true;
    }
    left -= length;
    result = b;
    return false;
  });
  return result;
}

Vector3 SmoothPath::EvaluateTangent(float distance) const {
  Vector3 result = transform()->forward();
  float left = std::max(distance, 0.0f);
  ForEachLeg(*this, [&](const Vector3& a, const Vector3& b, float length) {
    // A leg without length has no direction, so the previous tangent stands.
    if (length <= 0) return false;
    result = (b - a) / length;
    if (left <= length) return true;
    left -= length;
    return false;
  });
  return result;
}

void DollyCart::Update() {
  if (!m_Path) return;
  // A negative speed runs the cart back until it stops at 0; with fewer than two waypoints the
  // length is 0, which pins it there.
  m_Position = std::clamp(m_Position + m_Speed * Time::deltaTime, 0.0f, m_Path->PathLength());
  Place();
}

void DollyCart::Place() {
  if (const SmoothPath* path = m_Path.get()) transform()->SetPosition(path->EvaluatePosition(m_Position));
}

}  // namespace engine
