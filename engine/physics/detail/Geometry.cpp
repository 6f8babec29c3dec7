/*
 * Solves ray hits and nearest points directly from each shape's equations, keeping no state
 * between calls. The ray tests first reject a start inside the shape or track it as they go, and
 * write t and normal only when they return true. Round shapes reduce to a quadratic, while the box
 * and the convex hull narrow an entry and exit interval plane by plane. Capsules build on the
 * sphere code in both the ray and the nearest-point form.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

using D3 = glm::dvec3;

// Nearest t >= 0 where the ray meets a sphere at `c`, from outside it.
bool HitSphere(const D3& o, const D3& d, const D3& c, double r, double& t) {
  D3 m = o - c;
  double b = glm::dot(m, d);
  double cc = glm::dot(m, m) - r * r;
  // Outside and heading away: both roots would be negative.
  if (cc > 0 && b > 0) return false;
  // The quadratic's leading term is dropped because d has unit length. From (-5,0,0) along +x with
  // r = 2 at the origin, b = -5, cc = 21 and disc = 4, so t = 5 - 2 = 3.
  double disc = b * b - cc;
  if (disc < 0) return false;
  t = std::max(0.0, -b - std::sqrt(disc));
  return true;
}

}  // namespace

bool RaySphere(const Vector3& o, const Vector3& d, float radius, float maxT, float& t, Vector3& normal) {
  D3 od(o), dd(d);
  if (glm::dot(od, od) < double(radius) * radius) return false;
  double tt;
  if (!HitSphere(od, dd, D3(0), radius, tt) || tt > maxT) return false;
  t = static_cast<float>(tt);
  normal = Normalized(Vector3(od + dd * tt));
  return true;
}

bool RayBox(const Vector3& o, const Vector3& d, const Vector3& half, float maxT, float& t, Vector3& normal) {
  // Strict comparisons, so a start exactly on a face can still hit at t = 0.
  if (std::abs(o.x) < half.x && std::abs(o.y) < half.y && std::abs(o.z) < half.z) return false;
  double tEnter = -std::numeric_limits<double>::infinity();
  double tExit = std::numeric_limits<double>::infinity();
  int axis = -1;
  double sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray is between them for its whole length or misses, and
    // dividing by d[i] would blow up.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    double t1 = (-double(half[i]) - o[i]) / d[i];
    double t2 = (double(half[i]) - o[i]) / d[i];
    double s = -1;  // through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // Strict, so a ray through an edge or corner keeps the normal of the lowest axis.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t2);
  }
  if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxT) return false;
  t = static_cast<float>(tEnter);
  normal = Vector3(0);
  normal[axis] = static_cast<float>(sign);
  return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, int axis, float halfHeight, float radius, float maxT, float& t,
                Vector3& normal) {
  D3 od(o), dd(d);
  const double r = radius, hh = halfHeight;
  // Inside: nearer than the radius to the core segment.
  D3 core(0);
  core[axis] = std::clamp(od[axis], -hh, hh);
  if (glm::dot(od - core, od - core) < r * r) return false;
  double best = std::numeric_limits<double>::infinity();
  D3 bestN(0);
  // The straight part: an infinite cylinder clipped to the segment.
  D3 o2 = od, d2 = dd;
  o2[axis] = 0;
  d2[axis] = 0;
  // Not 1 in general, since the part of d along the axis was removed. Near zero the ray runs along
  // the axis and can enter only through an end sphere.
  double a = glm::dot(d2, d2);
  if (a > 1e-12) {
    double b = glm::dot(o2, d2);
    double c = glm::dot(o2, o2) - r * r;
    double disc = b * b - a * c;
    if (disc >= 0) {
      double tt = (-b - std::sqrt(disc)) / a;
      if (tt >= 0) {
        double y = od[axis] + dd[axis] * tt;
        if (y >= -hh && y <= hh) {
          best = tt;
          D3 p = od + dd * tt;
          p[axis] = 0;
          bestN = p;
        }
      }
    }
  }
  // The two end spheres.
  for (double s : {-1.0, 1.0}) {
    D3 c(0);
    c[axis] = s * hh;
    double tt;
    // A sphere's half hidden inside the cylinder needs no special case: a ray reaching it has
    // already crossed the outer surface at a smaller t.
    if (HitSphere(od, dd, c, r, tt) && tt < best) {
      best = tt;
      bestN = od + dd * tt - c;
    }
  }
  if (!(best <= maxT)) return false;
  t = static_cast<float>(best);
  normal = Normalized(Vector3(bestN));
  return true;
}

bool InsideConvex(const Vector3& p, const std::vector<Vector4>& planes) {
  for (const auto& pl : planes)
    if (glm::dot(Vector3(pl), p) > pl.w) return false;
  // Without this an empty list would contain every point.
  return !planes.empty();
}

bool RayConvex(const Vector3& o, const Vector3& d, const std::vector<Vector4>& planes, float maxT, float& t,
               Vector3& normal) {
  if (planes.empty()) return false;
  double tEnter = 0, tExit = maxT;
  bool outside = false;
  Vector3 n(0);
  for (const auto& pl : planes) {
    Vector3 pn(pl);
    double dist = double(glm::dot(pn, o)) - pl.w;  // > 0 outside this plane
    double denom = glm::dot(pn, d);
    if (dist > 0) outside = true;
    if (std::abs(denom) < 1e-12) {
      if (dist > 0) return false;
      continue;
    }
    double tt = -dist / denom;
    if (denom < 0) {
      if (tt > tEnter) {
        tEnter = tt;
        n = pn;
      }
    } else {
      // If the start is already outside this plane, tt is negative and the interval becomes empty.
      tExit = std::min(tExit, tt);
    }
    if (tEnter > tExit) return false;
  }
  // A start inside or exactly on the hull leaves `outside` false, so it is a miss.
  if (!outside || n == Vector3(0)) return false;
  t = static_cast<float>(tEnter);
  normal = n;
  return true;
}

Vector3 ClosestOnBox(const Vector3& p, const Vector3& half) { return glm::clamp(p, -half, half); }

Vector3 ClosestOnSphere(const Vector3& p, float radius) {
  float len = glm::length(p);
  if (len <= radius) return p;
  return p * (radius / len);
}

Vector3 ClosestOnCapsule(const Vector3& p, int axis, float halfHeight, float radius) {
  Vector3 core(0);
  // With axis 1, halfHeight 1 and radius 0.5, (0,5,0) gives core (0,1,0) and the result (0,1.5,0).
  core[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
  return core + ClosestOnSphere(p - core, radius);
}

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Voronoi regions of the triangle (corners, edges, face).
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // Unnormalised weight of c; zero or less puts p on or beyond edge ab.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Dividing by the sum gives barycentric weights; a's share is implied by starting from a.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace engine::detail
