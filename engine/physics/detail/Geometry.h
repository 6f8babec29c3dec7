#pragma once
// Exact ray tests and closest points for the primitive shapes, in the shape's own frame.
// Rays take a unit direction; a ray starting inside a shape does not hit it.
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

bool RaySphere(const Vector3& o, const Vector3& d, float radius, float maxT, float& t, Vector3& normal);
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& half, float maxT, float& t, Vector3& normal);
bool RayCapsule(const Vector3& o, const Vector3& d, int axis, float halfHeight, float radius, float maxT, float& t,
                Vector3& normal);
// Planes: unit normal and offset, inside where dot(n, p) <= w.
bool RayConvex(const Vector3& o, const Vector3& d, const std::vector<Vector4>& planes, float maxT, float& t,
               Vector3& normal);

Vector3 ClosestOnBox(const Vector3& p, const Vector3& half);
Vector3 ClosestOnSphere(const Vector3& p, float radius);
Vector3 ClosestOnCapsule(const Vector3& p, int axis, float halfHeight, float radius);
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
bool InsideConvex(const Vector3& p, const std::vector<Vector4>& planes);

}  // namespace engine::detail
