/*
 * Keeps a box as its centre and half size and works out the corners on demand, so growing it goes
 * through the corners and back.
 */
#pragma once
// An axis-aligned box in world space (a collider's bounds).
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Bounds() = default;
  Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // A default box is a point at the origin, which stays inside as the box grows; to fit a set of
  // points, start from the first one.
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes that only touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};
};

}  // namespace engine
