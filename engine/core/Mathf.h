#pragma once
// Scalar helpers with the original engine's habits: Lerp clamps, angles wrap, rounding to the
// nearest integer sends halves to the even neighbour, SmoothDamp is a critically damped spring.
#include <initializer_list>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/FrameTime.h"

namespace engine {
namespace Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float LerpAngle(float a, float b, float t);  // the short way round, t clamped
float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b

float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // in (-180, 180]
float Repeat(float t, float length);             // in [0, length]
float PingPong(float t, float length);

// Critically damped spring towards target; currentVelocity is carried between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed = Infinity) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameTime::deltaTime());
}
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed = Infinity) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, FrameTime::deltaTime());
}

bool Approximately(float a, float b);
float Sign(float f);  // 1 for zero and positive values

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float Round(float f);
// Out-of-range values saturate and NaN gives 0 rather than an undefined conversion.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);
float Floor(float f);
float Ceil(float f);

float Abs(float f);
int Abs(int i);
float Min(float a, float b);
int Min(int a, int b);
float Min(std::initializer_list<float> values);  // 0 for an empty list
int Min(std::initializer_list<int> values);
float Max(float a, float b);
int Max(int a, int b);
float Max(std::initializer_list<float> values);
int Max(std::initializer_list<int> values);

float Sqrt(float f);
float Pow(float f, float p);
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);

}  // namespace Mathf

// Vector springs with the same rules; the change is limited by length, not per axis.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
inline Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                          float smoothTime, float maxSpeed = Mathf::Infinity) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameTime::deltaTime());
}
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
inline Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                          float smoothTime, float maxSpeed = Mathf::Infinity) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameTime::deltaTime());
}

}  // namespace engine
