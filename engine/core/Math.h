#pragma once
// Vector, quaternion and colour types on GLM, with the original engine's conventions:
// Euler angles in degrees applied Z, then X, then Y; angles read back in 0..360;
// look rotation with Z forward and Y up; left-handed space with Y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // note: glm::quat(w, x, y, z)
using Color = glm::vec4;       // r, g, b, a
using Matrix4x4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

// Quaternion from Euler degrees: rotation about Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose Z axis is forward and whose Y axis is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised, t clamped
Quaternion Inverse(const Quaternion& q);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Vector helpers with the engine's thresholds.
Vector3 Normalized(const Vector3& v);  // zero when the length is at most 0.00001
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float AngleBetween(const Vector3& from, const Vector3& to);  // degrees, 0..180
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 LerpVec(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

}  // namespace engine
