/*
 * Scalar and vector math helpers that hold no state of their own; a spring's velocity lives in the
 * caller's variable and must be passed back on the next call. The angle functions work in degrees
 * and get the short way round by wrapping the difference with Repeat. Conversions to int go
 * through double and one saturating helper. The two vector springs outside Mathf share a template
 * that follows the scalar spring step by step, so a change to one usually belongs in the other.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace Mathf {
namespace {

// A double to int without undefined behaviour: saturate, NaN gives 0.
int SaturateToInt(double d) {
  // NaN has to go first: it fails both range comparisons below and would reach the undefined cast.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

double RoundHalfEven(double d) {
  const double r = std::round(d);  // halves away from zero
  // On a tie d / 2 ends in .25 or .75, so this round never meets a tie itself, and doubling gives
  // an even number: 2.5 -> 1.25 -> 1 -> 2, and 3.5 -> 1.75 -> 2 -> 4.
  if (std::fabs(d - std::trunc(d)) == 0.5) return 2.0 * std::round(d / 2.0);
  return r;
}

}  // namespace

// The lower bound is tested first, so with swapped bounds Clamp(5, 10, 0) gives 10. NaN fails both
// tests and comes back unchanged.
float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// From 350 to 10 the wrapped difference is 20, so t = 0.5 gives 360. The result is not wrapped
// back into one turn.
float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Descending ends work: InverseLerp(10, 0, 2.5) is -7.5 / -10 =
  // 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself makes arrival exact and prevents overshoot. A negative maxDelta never
  // passes this test and moves away from target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the caller's own target is returned, not current + delta, so the value can drop
  // whole turns: from 369 towards 10 with maxDelta 5, delta is 1 and the result is 10.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Repeat(float t, float length) {
  // Floor rather than truncation keeps negative input in range: -30 with length 360 gives -30 +
  // 360 = 330. The clamp catches rounding that lands just outside.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  // One period is there and back, hence twice the length: t = 4 with length 3 stays 4, then 3 - |4
  // - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of exp(-x); it stays between 0 and 1 for non-negative x, so long
  // frames do not blow the spring up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // The speed limit works by pulling the target closer: from 0 to 10 with smoothTime 1 and
  // maxSpeed 5, change is -5 and the working target 5. The real target is kept above for the
  // arrival test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never pass the target; arriving stops the spring (also with a zero frame time, where the
  // textbook form divides 0 by 0).
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Moves target to its nearest equivalent angle, so the plain spring never takes the long way
  // round.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000. The tiny floor is needed
  // because the comparison is strict: two zeros would otherwise fail 0 < 0.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Round(float f) {
  if (!std::isfinite(f)) return f;
  return static_cast<float>(RoundHalfEven(f));
}

int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }
int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
float Floor(float f) { return std::floor(f); }
float Ceil(float f) { return std::ceil(f); }

float Abs(float f) { return std::fabs(f); }
// Negating INT_MIN overflows, so it is returned as it is and the result can still be negative.
int Abs(int i) { return i == INT_MIN ? INT_MIN : (i < 0 ? -i : i); }

float Min(float a, float b) { return a < b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

float Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  // Starting from the first element rather than 0 keeps an all-positive list from giving 0.
  float m = *values.begin();
  for (float v : values) m = Min(m, v);
  return m;
}

int Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = Min(m, v);
  return m;
}

float Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = Max(m, v);
  return m;
}

int Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = Max(m, v);
  return m;
}

float Sqrt(float f) { return std::sqrt(f); }
float Pow(float f, float p) { return std::pow(f, p); }
float Sin(float radians) { return std::sin(radians); }
float Cos(float radians) { return std::cos(radians); }
float Atan2(float y, float x) { return std::atan2(y, x); }

}  // namespace Mathf

namespace {

template <typename V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V originalTarget = target;
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrLen = glm::dot(change, change);
  // Scaling the whole vector keeps its direction. With an infinite maxSpeed the test is false,
  // which also avoids multiplying by infinity.
  if (sqrLen > maxChange * maxChange) change = change / std::sqrt(sqrLen) * maxChange;
  target = current - change;
  const V temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // A positive dot product means output lies beyond the target along the direction of travel; it
  // then snaps there and drops its velocity.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = V(0.0f);
  }
  return output;
}

}  // namespace

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
