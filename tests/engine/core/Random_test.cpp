/*
 * Checks the shared random generator: that a seed fixes the sequence, which bounds each range
 * includes, and that the shape helpers stay within theirs. Random keeps its state globally, so
 * most tests hold a SeededRandom, which seeds it and puts the earlier state back at the end of its
 * scope. Draws advance that one state, so their order matters wherever exact values are expected.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "support/SeededRandom.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::SeededRandom;

// Mixes the three kinds of draw, so n rounds give 3 * n values and a change in how much state any
// of them uses shows up in the comparison.
std::vector<float> Draws(int seed, int n) {
  SeededRandom seeded(seed);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(Random::value());
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-5.0f, 5.0f));
  }
  return out;
}

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
  EXPECT_EQ(Draws(42, 50), Draws(42, 50));
  EXPECT_NE(Draws(42, 50), Draws(43, 50));
  // The generator is ours, so its draws are fixed; a change here breaks recorded runs.
  SeededRandom seeded(1);
  // These four draws are consecutive steps of one sequence; a draw added between them would shift
  // the rest.
  EXPECT_EQ(Random::Range(0, 1 << 30), 469759402);
  EXPECT_EQ(Random::Range(0, 1 << 30), 199432970);
  EXPECT_EQ(Random::Range(0, 1 << 30), 752298618);
  EXPECT_FLOAT_EQ(Random::value(), 0.460456192f);
}

TEST(Random, IntegerRangeRules) {
  SeededRandom seeded(7);
  // The first bound is included and the second is not, also when they are reversed: 100 to -100
  // yields -99 to 100, and 1 to 0 can only yield 1.
  const struct {
    int min, max, lo, hi;
  } cases[] = {{0, 10, 0, 9}, {-3, 3, -3, 2}, {100, -100, -99, 100}, {1, 0, 1, 1}, {0, 2, 0, 1}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int r = Random::Range(c.min, c.max);
      ASSERT_GE(r, c.lo) << c.min << ".." << c.max;
      ASSERT_LE(r, c.hi) << c.min << ".." << c.max;
      seen.insert(r);
    }
    // The set is sorted, so its first and last elements are the extremes drawn. Both ends must
    // turn up, not merely be allowed.
    EXPECT_EQ(*seen.begin(), c.lo) << c.min << ".." << c.max;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.min << ".." << c.max;
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit an int, so computing max - min in int would overflow.
    const int r = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(r, INT_MAX);
    const int s = Random::Range(INT_MAX, INT_MIN);
    EXPECT_GT(s, INT_MIN);
  }
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
  SeededRandom seeded(9);
  // Near 1e6 floats are 0.0625 apart, so rounding in the scaling could step past an end.
  const struct {
    float a, b;
  } cases[] = {{0.1f, 0.3f}, {5.0f, -5.0f}, {0.96f, 1.0f}, {-1e-6f, 1e-6f}, {1e6f, 1e6f + 1}};
  for (const auto& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 20000; ++i) {
      const float r = Random::Range(c.a, c.b);
      ASSERT_GE(r, lo);
      ASSERT_LE(r, hi);
    }
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  float lo = 1, hi = 0, sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // The mean of 20000 uniform draws strays by about 0.002, so the tolerance is some ten times
  // that.
  EXPECT_NEAR(sum / 20000, 0.5f, 0.02f);
}

TEST(Random, ShapesStayInsideTheirShapes) {
  SeededRandom seeded(11);
  float maxInside = 0;
  for (int i = 0; i < 5000; ++i) {
    const Vector3 in = Random::insideUnitSphere();
    ASSERT_LE(Magnitude(in), 1.0f + 1e-6f);
    maxInside = std::max(maxInside, Magnitude(in));
    ASSERT_NEAR(Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
    ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
  }
  EXPECT_GT(maxInside, 0.9f);  // fills the sphere, not a shell near the centre
}

TEST(Random, SeededHelperPutsThePreviousStateBack) {
  Random::InitState(5);
  const Random::State before = Random::GetState();
  {
    SeededRandom seeded(99);
    EXPECT_NE(Random::GetState(), before);
    Random::value();
  }
  EXPECT_EQ(Random::GetState(), before);
  Random::SetState(Random::State{0, 0, 0, 0});  // a dead state would repeat zeros forever
  EXPECT_NE(Random::GetState(), (Random::State{0, 0, 0, 0}));
}

TEST(Random, EveryWorldStartsFromTheDefaultSequence) {
  Random::InitState(Random::kDefaultSeed);
  const float first = Random::value();
  const int second = Random::Range(0, 1000000);
  // Moves the generator off the default sequence, so the match below must come from creating the
  // world.
  Random::InitState(12345);
  Random::value();
  testing_support::TestWorld w;
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000000), second);
}

}  // namespace
}  // namespace engine
