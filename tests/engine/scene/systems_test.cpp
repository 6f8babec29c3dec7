// Engine systems: one per type and world, created on first use; each frame point steps them by
// their phase, and those of one phase in creation order.
#include <gtest/gtest.h>

#include <array>
#include <string>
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

// Records every frame point it is stepped at, tagged with its phase.
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

template <SystemPhase P>
class Phased : public System {
 public:
  SystemPhase phase() const override { return P; }
  void FixedStep(float) override { Note("fixed"); }
  void InputPhase() override { Note("input"); }
  void AfterUpdate() override { Note("after"); }
  void EndOfFrame() override { Note("end"); }
  void Note(const char* point) { Steps().push_back(std::string(point) + ":" + std::to_string(static_cast<int>(P))); }
};

constexpr int kInput = static_cast<int>(SystemPhase::Input);
constexpr int kAnim = static_cast<int>(SystemPhase::Animation);
constexpr int kPhysics = static_cast<int>(SystemPhase::Physics);
constexpr int kRendering = static_cast<int>(SystemPhase::Rendering);

TEST(Systems, EachFramePointStepsItsSystemsInPhaseOrderWhateverTheCreationOrder) {
  TestWorld tw(0.02f);  // one fixed step a frame
  World& w = tw.world();
  // Created back to front.
  w.GetSystem<Phased<SystemPhase::Rendering>>();
  w.GetSystem<Phased<SystemPhase::Physics>>();
  w.GetSystem<Phased<SystemPhase::Animation>>();
  w.GetSystem<Phased<SystemPhase::Input>>();
  Steps().clear();
  tw.StepFrames(1);
  std::vector<std::string> expected;
  for (const char* point : {"fixed", "input", "after", "end"})
    for (int phase : {kInput, kAnim, kPhysics, kRendering})
      expected.push_back(std::string(point) + ":" + std::to_string(phase));
  EXPECT_EQ(Steps(), expected);
}

// Makes a system of an earlier and one of a later phase while it is stepped.
class Spawner : public System {
 public:
  SystemPhase phase() const override { return SystemPhase::Animation; }
  void AfterUpdate() override {
    Steps().push_back("spawner");
    World::Current()->GetSystem<Phased<SystemPhase::Input>>();
    World::Current()->GetSystem<Phased<SystemPhase::Rendering>>();
  }
};

TEST(Systems, ASystemMadeDuringAPassStepsOnceAndInItsPhase) {
  TestWorld tw;
  World& w = tw.world();
  w.GetSystem<Phased<SystemPhase::Physics>>();
  w.GetSystem<Spawner>();
  Steps().clear();
  tw.SetDeltaTime(0.001f);  // no fixed step in the first frame: only the other points
  tw.StepFrames(1);
  // The input system comes in before the pass's place: its first step is the next point. The
  // rendering one comes after it and steps in this very pass. Nothing steps twice.
  auto at = [](const char* point, int phase) { return std::string(point) + ":" + std::to_string(phase); };
  EXPECT_EQ(Steps(), (std::vector<std::string>{at("input", kPhysics), "spawner", at("after", kPhysics),
                                               at("after", kRendering),
                                               at("end", kInput), at("end", kPhysics), at("end", kRendering)}));
  Steps().clear();
  tw.StepFrames(1);
  EXPECT_EQ(Steps(), (std::vector<std::string>{at("input", kInput), at("input", kPhysics), at("input", kRendering),
                                               at("after", kInput), "spawner", at("after", kPhysics),
                                               at("after", kRendering), at("end", kInput), at("end", kPhysics),
                                               at("end", kRendering)}));
}

}  // namespace
