#pragma once
// Seeds the engine's random source for one test and puts the previous state back afterwards:
//   testing_support::SeededRandom seeded(42);
#include "engine/core/Random.h"

namespace testing_support {

class SeededRandom {
 public:
  explicit SeededRandom(int seed) : saved_(engine::Random::GetState()) { engine::Random::InitState(seed); }
  ~SeededRandom() { engine::Random::SetState(saved_); }
  SeededRandom(const SeededRandom&) = delete;
  SeededRandom& operator=(const SeededRandom&) = delete;

 private:
  engine::Random::State saved_;
};

}  // namespace testing_support
