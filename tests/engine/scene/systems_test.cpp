// Engine systems: one per type and world, created on first use, phases in creation order.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<int>& Phases() {
  static std::vector<int> phases;
  return phases;
}

template <int N>
class Probe : public System {
 public:
  void EndOfFrame() override { Phases().push_back(N); }
  int id = N;
};

constexpr int kTypes = 40;

template <int... N>
std::array<System*, kTypes> GetAll(World& w, std::integer_sequence<int, N...>) {
  return {&w.GetSystem<Probe<N>>()...};
}

TEST(Systems, EachTypeGetsOneInstancePerWorldInCreationOrder) {
  Phases().clear();
  TestWorld tw;
  World& w = tw.world();
  // Created out of type order: the phases follow creation, not the types' slots.
  Probe<7>& first = w.GetSystem<Probe<7>>();
  Probe<3>& second = w.GetSystem<Probe<3>>();
  const auto all = GetAll(w, std::make_integer_sequence<int, kTypes>{});
  EXPECT_EQ(all[7], &first);
  EXPECT_EQ(all[3], &second);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(GetAll(w, std::make_integer_sequence<int, kTypes>{}), all);
  }
  for (int i = 0; i < kTypes; ++i)
    for (int j = i + 1; j < kTypes; ++j) ASSERT_NE(all[i], all[j]) << i << " and " << j;
  EXPECT_EQ(w.GetSystem<Probe<25>>().id, 25);

  tw.StepFrames(1);
  std::vector<int> expected{7, 3};
  for (int i = 0; i < kTypes; ++i)
    if (i != 7 && i != 3) expected.push_back(i);
  EXPECT_EQ(Phases(), expected);

  // Another world has systems of its own; the first keeps its.
  {
    World other;
    EXPECT_NE(&other.GetSystem<Probe<7>>(), &first);
    EXPECT_EQ(&other.GetSystem<Probe<7>>(), &other.GetSystem<Probe<7>>());
  }
  EXPECT_EQ(&w.GetSystem<Probe<7>>(), &first);
}

}  // namespace
