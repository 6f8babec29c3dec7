#pragma once
// The game's one random source: a seeded xorshift128, so every platform draws the same sequence.
// The state is fixed at program start and put back by the statics reset (registered by the scene
// layer, which owns the statics); the runner's --seed and tests reseed it with InitState.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t x, y, z, w;
    bool operator==(const State&) const = default;
  };

  static constexpr int kDefaultSeed = 0;

  static void InitState(int seed);
  static State GetState();
  static void SetState(const State& state);

  static float value();  // 0..1, both ends included
  // [min, max) when min < max; [max + 1, min] when min > max; min when they are equal.
  static int Range(int min, int max);
  // Between the two bounds, both included, in either order.
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

 private:
  static std::uint32_t Next();
  static State state_;
};

}  // namespace engine
