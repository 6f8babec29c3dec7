/*
 * Draws numbers, points and rotations from one shared four-word generator state. Next is the only
 * step that advances it, and the public draws reach it directly or through value(). Repeating a
 * sequence therefore needs the same seed or saved state and the same calls in the same order,
 * since each kind of draw uses up a fixed number of steps, apart from an integer Range with equal
 * bounds.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;

constexpr Random::State Seeded(int seed) {
  // Spread the seed over the four words with the usual multiplicative step, so that nearby seeds
  // give unrelated sequences and no seed gives the all-zero state.
  Random::State s{0, 0, 0, 0};
  s.x = static_cast<std::uint32_t>(seed);
  // Unsigned arithmetic wraps modulo 2^32 by definition. Seed 0 gives x = 0, y = 1, z =
  // 1812433254.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
  return s;
}

}  // namespace

// constinit has the state ready before any dynamic initialiser runs, so a draw from another
// static's constructor is already seeded.
constinit Random::State Random::state_ = Seeded(Random::kDefaultSeed);

void Random::InitState(int seed) { state_ = Seeded(seed); }

Random::State Random::GetState() { return state_; }

void Random::SetState(const State& state) {
  state_ = state;
  if ((state_.x | state_.y | state_.z | state_.w) == 0) state_.w = 1;  // xorshift never leaves zero
}

std::uint32_t Random::Next() {
  std::uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

float Random::value() {
  // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int min, int max) {
  // Returns without a draw, so the sequence does not move; it also keeps span from being zero in
  // the modulo.
  if (min == max) return min;
  const std::uint32_t r = Next();
  if (min < max) {
    // The width is taken in 64 bits because INT_MIN to INT_MAX does not fit an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
  }
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
  // Counts down from min: Range(5, 2) has span 3 and gives 5, 4 or 3.
  return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  const double t = value();
  // In double the difference of two extreme float bounds cannot overflow.
  const double r = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  const double lo = std::min(min, max);
  const double hi = std::max(min, max);
  return static_cast<float>(std::clamp(r, lo, hi));
}

Vector3 Random::onUnitSphere() {
  // An even z gives an even spread over the sphere's surface. Separate statements fix the order of
  // the two draws.
  const double z = 2.0 * value() - 1.0;
  const double angle = kTwoPi * value();
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return Vector3{static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
                 static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 dir = onUnitSphere();
  // Cube root keeps the points evenly spread through the volume.
  const float radius = static_cast<float>(std::cbrt(static_cast<double>(value())));
  return dir * radius;
}

Vector2 Random::insideUnitCircle() {
  const double angle = kTwoPi * value();
  // The square root evens out the area: a quarter of the draws fall within radius 0.5, which holds
  // a quarter of the disc.
  const double radius = std::sqrt(static_cast<double>(value()));
  return Vector2{static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Quaternion Random::rotation() {
  // Uniform over all rotations (Shoemake's method).
  const double u1 = value(), u2 = kTwoPi * value(), u3 = kTwoPi * value();
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  Quaternion q(static_cast<float>(b * std::cos(u3)), static_cast<float>(a * std::sin(u2)),
               static_cast<float>(a * std::cos(u2)), static_cast<float>(b * std::sin(u3)));
  return glm::normalize(q);
}

}  // namespace engine
