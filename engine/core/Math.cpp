/*
 * Implements the rotation and vector helpers, with floats for the values and doubles for most of
 * the trigonometry. Input too short to give a direction or a rotation gets a fixed answer: vectors
 * become zero and rotations the identity. Euler and EulerAngles rely on the same axis order, so a
 * change to one needs the matching change to the other. Slerp and RotateTowards share
 * SlerpUnclamped, and each limits t before the call.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// The axis must have unit length, or the result is no unit quaternion; AngleAxis normalises it
// first. A quaternion holds half the angle, hence the 0.5.
Quaternion AxisRotation(double degrees, double x, double y, double z) {
  const double half = degrees * kDeg2Rad * 0.5;
  const double s = std::sin(half);
  return Quaternion(static_cast<float>(std::cos(half)), static_cast<float>(x * s),
                    static_cast<float>(y * s), static_cast<float>(z * s));
}

// Angles read back in [0, 360); never 360 itself and never -0.
float Wrap360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  // Narrowing to float can round a value just under 360 up to 360, so the limit is tested after
  // the cast. Negative zero equals zero and is replaced by plain zero here too.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

Quaternion NormalizeOrIdentity(const Quaternion& q) {
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // Written as a negated test so that a NaN length also gives the identity.
  if (!(len > 1e-12f)) return kIdentity;
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
  float cosTheta = glm::dot(a, b);
  // Take the short way round.
  if (cosTheta < 0) {
    // A quaternion and its negative are the same rotation; the one with the positive dot product
    // lies on the shorter arc.
    b = -b;
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations the sine below approaches zero and the division loses its accuracy;
  // a straight blend, normalised, is close enough to the arc.
  if (cosTheta > 0.9995f) {
    return NormalizeOrIdentity(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                          a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  }
  const double theta = std::acos(static_cast<double>(cosTheta));
  const double sinTheta = std::sin(theta);
  const float wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
  const float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
  return NormalizeOrIdentity(Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb,
                                        a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

}  // namespace

Quaternion Euler(const Vector3& degrees) {
  const Quaternion qx = AxisRotation(degrees.x, 1, 0, 0);
  const Quaternion qy = AxisRotation(degrees.y, 0, 1, 0);
  const Quaternion qz = AxisRotation(degrees.z, 0, 0, 1);
  // The rightmost factor acts first.
  return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& input) {
  const Quaternion q = NormalizeOrIdentity(input);
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  // Rows and columns of R = Ry * Rx * Rz.
  const double r02 = 2 * (x * z + w * y);
  const double r12 = 2 * (y * z - w * x);
  const double r22 = 1 - 2 * (x * x + y * y);
  const double r10 = 2 * (x * y + w * z);
  const double r11 = 1 - 2 * (x * x + z * z);
  const double r00 = 1 - 2 * (y * y + z * z);
  const double r20 = 2 * (x * z - w * y);

  // In this order r02 is sin(y)cos(x) and r22 is cos(y)cos(x), so their length is the size of
  // cos(x). It is never negative, which puts the X angle in -90..90 before wrapping; -10 is then
  // returned as 350.
  const double cosX = std::sqrt(r02 * r02 + r22 * r22);
  double ax, ay, az;
  // Below this the float noise in the matrix outweighs the yaw/roll split; fold roll into yaw.
  if (cosX < 5e-4) {
    // Here r12 is -sin(x), so its sign tells which of the two poles this is. With Z set to 0, r00
    // is cos(y) and r20 is -sin(y), which gives the yaw.
    ax = r12 < 0 ? 90.0 : -90.0;
    ay = std::atan2(-r20, r00) * kRad2Deg;
    az = 0;
  } else {
    ax = std::atan2(-r12, cosX) * kRad2Deg;
    ay = std::atan2(r02, r22) * kRad2Deg;
    az = std::atan2(r10, r11) * kRad2Deg;
  }
  return Vector3{Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalized(forward);
  if (z == Vec3::zero) return kIdentity;
  Vector3 x = Cross(up, z);
  const float xLen = Magnitude(x);
  if (xLen <= 1e-6f) {
    // Up is parallel to forward (or zero): any roll will do, take the shortest turn from Z.
    return FromToRotation(Vec3::forward, z);
  }
  x /= xLen;
  // Recomputed from the other two, so the three axes are at right angles even when up leans
  // towards forward.
  const Vector3 y = Cross(z, x);
  return NormalizeOrIdentity(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (n == Vec3::zero) return kIdentity;
  return AxisRotation(degrees, n.x, n.y, n.z);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  if (a == Vec3::zero || b == Vec3::zero) return kIdentity;
  const float d = Dot(a, b);
  if (d >= 1.0f - 1e-6f) return kIdentity;
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis at right angles to from.
    Vector3 axis = Cross(Vec3::right, a);
    // When from lies along X the first cross product vanishes, so the Y axis takes its place.
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vec3::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Cross(a, b);
  // The parts (1 + cos, sin times the axis) point the same way as the half-angle quaternion, so
  // normalising gives it without trigonometry. At 90 degrees both parts have length 1 and become
  // 0.707 each. Near 180 degrees both vanish, hence the separate case above.
  return NormalizeOrIdentity(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Flips b onto the shorter way round, as in SlerpUnclamped.
  const Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  return NormalizeOrIdentity(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                        a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

Quaternion Inverse(const Quaternion& q) {
  const float n = glm::dot(q, q);
  if (!(n > 0)) return kIdentity;
  // Dividing the conjugate by the squared length gives the true inverse for quaternions that are
  // not of unit length as well.
  return Quaternion(q.w / n, -q.x / n, -q.y / n, -q.z / n);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Close to 1, float noise in the dot product would read as a small angle. Rotations less than
  // about 0.16 degrees apart therefore count as equal.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return static_cast<float>(std::acos(static_cast<double>(d)) * 2.0 * kRad2Deg);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Snaps to the target once Angle sees no difference, which also avoids dividing by zero.
  if (angle == 0.0f) return to;
  // The share of the arc to cover: 90 degrees apart with a limit of 30 gives t = 1/3. Only the
  // upper end is capped, so a negative limit turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Normalized(const Vector3& v) {
  const float len = Magnitude(v);
  // Callers in this code compare the result with Vec3::zero to detect a missing direction, so it
  // must be exactly zero.
  if (!(len > 1e-5f)) return Vec3::zero;
  return v / len;
}

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float AngleBetween(const Vector3& from, const Vector3& to) {
  const double denom = std::sqrt(static_cast<double>(SqrMagnitude(from)) * SqrMagnitude(to));
  if (denom < 1e-15) return 0.0f;
  // Rounding can push the ratio just past 1, where acos returns NaN.
  const double c = std::clamp(static_cast<double>(Dot(from, to)) / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * kRad2Deg);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float sqr = SqrMagnitude(normal);
  if (sqr < 1e-12f) return v;
  // Dividing by the squared length means the normal need not have unit length.
  return v - normal * (Dot(v, normal) / sqr);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 diff = target - current;
  const float sqr = SqrMagnitude(diff);
  // Returns the target exactly instead of stepping past it, and the zero test guards the division
  // below. A negative maxDelta must not pass by its square; it moves away from the target.
  if (sqr == 0.0f || (maxDelta >= 0 && sqr <= maxDelta * maxDelta)) return target;
  const float dist = std::sqrt(sqr);
  return current + diff / dist * maxDelta;
}

Vector3 LerpVec(const Vector3& a, const Vector3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  // Comparing squares spares the square root for vectors already within the limit.
  if (sqr > maxLength * maxLength) {
    const float len = std::sqrt(sqr);
    return v / len * maxLength;
  }
  return v;
}

}  // namespace engine
