// Handles of running sequences: shared records, freed when the last holder lets go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Probes.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::EventsWith;
using scene_test::Recorder;
using testing_support::Obj;
using testing_support::TestWorld;

namespace {

// Adds sequences that end at once, wait for a nested sequence, or wait for another run, next to
// those inherited from Recorder.
class Awaiter : public Recorder {
 public:
  Sequence Quick() {
    Rec("quick");
    // Without this statement the function would not be a coroutine at all. As nothing is awaited
    // before it, the run ends in its first step.
    co_return;
  }
  Sequence Outer() {
    co_await Counted(2);
    Rec("outer end");
  }
  Sequence WaitOn(CoroutineHandle other) {
    // The handle is moved into the wait, so from here on the wait is what keeps the other run's
    // record alive.
    co_await WaitFor(std::move(other));
    Rec("other done");
  }
};
// Nothing new is described here; Counted can still be started by name on an Awaiter because
// Recorder's description is inherited.
KESTREL_COMPONENT(Awaiter, Recorder) {}

class CoroutineHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    go = Obj("A").With<Awaiter>().Build();
    a = go->GetComponent<Awaiter>();
    // One frame lets the component get its Start before a test begins.
    w.StepFrames(1);
  }
  TestWorld w;
  GameObject* go = nullptr;
  Awaiter* a = nullptr;
};

TEST_F(CoroutineHandles, AnEndedRunNobodyHoldsIsFreedHoweverItEnds) {
  // A row without an end function describes a run that finishes by itself; the others are cut
  // short from outside.
  struct Case {
    const char* how;
    std::function<CoroutineHandle(Awaiter*)> start;
    std::function<void(Awaiter*, GameObject*)> end;  // after the handle was dropped
  };
  const Case cases[] = {
      {"ends in its first step", [](Awaiter* x) { return x->StartCoroutine(x->Quick()); }, nullptr},
      {"runs out", [](Awaiter* x) { return x->StartCoroutine(x->Counted(2)); }, nullptr},
      {"awaits a nested run", [](Awaiter* x) { return x->StartCoroutine(x->Outer()); }, nullptr},
      {"stopped by name", [](Awaiter* x) { return x->StartCoroutine("Counted", Value(100)); },
       [](Awaiter* x, GameObject*) { x->StopCoroutine("Counted"); }},
      {"stopped with the others", [](Awaiter* x) { return x->StartCoroutine(x->Counted(100)); },
       [](Awaiter* x, GameObject*) { x->StopAllCoroutines(); }},
      {"its object deactivated", [](Awaiter* x) { return x->StartCoroutine(x->Counted(100)); },
       [](Awaiter*, GameObject* g) { g->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A row may leave the object inactive, so each one starts by switching it on again.
    go->SetActive(true);
    CoroutineHandle held = c.start(a);
    ASSERT_TRUE(held);
    // The weak pointer watches the record without holding it, so it expires as soon as the last
    // real holder lets go.
    std::weak_ptr<Coroutine> record = held;
    held.reset();
    w.StepFrames(1);
    if (c.end) {
      EXPECT_FALSE(record.expired()) << "the scheduler holds a run that goes on";
      c.end(a, go);
    }
    // Four more frames are enough for the short runs to count to two, nested or not.
    w.StepFrames(4);
    EXPECT_TRUE(record.expired());
  }
  // Destroying the owner frees its runs as well.
  std::weak_ptr<Coroutine> record = a->StartCoroutine(a->Counted(100));
  Destroy(go);
  w.StepFrames(1);
  EXPECT_TRUE(record.expired());
}

TEST_F(CoroutineHandles, AKeptHandleStaysReadableAndSafeToStopAfterItsOwnerIsGone) {
  CoroutineHandle run = a->StartCoroutine("Counted", Value(100));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->owner(), a);
  // A second holder, needed at the end to show that dropping one handle does not free the record.
  CoroutineHandle copy = run;
  Destroy(go);
  w.StepFrames(2);
  ASSERT_TRUE(run);
  // Destroying the owner ends the run, but the record can still be asked for its state and name.
  EXPECT_TRUE(run->done());
  EXPECT_EQ(run->name(), "Counted");
  EXPECT_EQ(run->owner(), nullptr);  // no way back to a destroyed component

  GameObject* other = Obj("B").With<Awaiter>().Build();
  auto* b = other->GetComponent<Awaiter>();
  w.StepFrames(1);
  if (run) b->StopCoroutine(run);  // someone else's ended run: nothing happens
  // An empty handle is accepted and must not log an error either.
  b->StopCoroutine(CoroutineHandle{});
  EXPECT_TRUE(w.Errors().empty());

  std::weak_ptr<Coroutine> record = run;
  run.reset();
  EXPECT_FALSE(record.expired());  // the copy still holds it
  copy.reset();
  EXPECT_TRUE(record.expired());
}

TEST_F(CoroutineHandles, AWaitKeepsTheAwaitedRecordAliveAfterItsCallerDropsIt) {
  std::weak_ptr<Coroutine> awaited, waiter;
  {
    // Both handles are locals of this block or temporaries, so after it only the scheduler and the
    // wait can hold the records.
    CoroutineHandle steps = a->StartCoroutine(a->Steps());
    waiter = a->StartCoroutine(a->WaitOn(steps));
    awaited = steps;
  }
  EXPECT_FALSE(awaited.expired());
  w.StepSeconds(1.2f);
  const auto order = EventsWith("A.");
  ASSERT_GE(order.size(), 2u);
  // The last two events give the order: the waiter goes on only after the awaited run has made its
  // final step.
  EXPECT_EQ(order[order.size() - 2], "A.Step3");
  EXPECT_EQ(order.back(), "A.other done");
  EXPECT_TRUE(awaited.expired());
  EXPECT_TRUE(waiter.expired());
}

// Uses no fixture, because the world has to be destroyed in the middle of the test while the
// handle lives on.
TEST(CoroutineHandleLifetime, AHandleMayOutliveTheWorld) {
  CoroutineHandle run;
  {
    TestWorld w;
    auto* a = Obj("A").With<Awaiter>().Build()->GetComponent<Awaiter>();
    w.StepFrames(1);
    run = a->StartCoroutine(a->Counted(100));
    w.StepFrames(1);
  }
  ASSERT_TRUE(run);
  // Tearing down the world ends the run and clears its owner, so the handle does not lead to a
  // destroyed component.
  EXPECT_TRUE(run->done());
  EXPECT_EQ(run->owner(), nullptr);
}

}  // namespace
