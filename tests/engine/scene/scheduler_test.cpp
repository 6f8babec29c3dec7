// Delayed calls by name and timed sequences.
#include <gtest/gtest.h>

#include <algorithm>

#include "Probes.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::EventsWith;
using scene_test::Recorder;
using testing_support::Obj;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

// Supplies a Recorder named R that has already had its first frame. Its lifecycle lines are
// cleared, so the tests see only what delayed calls produce.
class Scheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    go = Obj("R").With<Recorder>().Build();
    r = go->GetComponent<Recorder>();
    w.StepFrames(1);
    Events().clear();
  }
  TestWorld w;
  GameObject* go = nullptr;
  Recorder* r = nullptr;
};

// Schedules a zero-delay call from Update and records whether it ran inline.
class ZeroInvoker : public Recorder {
 public:
  // Limits the object to one request, so exactly one Ping is expected later.
  bool once = false;
  void Update() override {
    if (once) return;
    once = true;
    Invoke("Ping", 0);
    // Written straight after the request. If the call ran inline, a Ping line would stand before
    // this one.
    Rec("after Invoke");
  }
};
// Names Recorder as the base, through which "Ping" can be found by name; the body adds no methods
// of its own.
KESTREL_COMPONENT(ZeroInvoker, Recorder) {}

TEST_F(Scheduler, ZeroDelayCallRunsInTheNextFrameNeverInline) {
  auto* z = Obj("Z").With<ZeroInvoker>().Build()->GetComponent<ZeroInvoker>();
  ASSERT_NE(z, nullptr);
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("Z."), (Strings{"Z.Awake", "Z.OnEnable", "Z.Start", "Z.after Invoke"}));
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("Z.Ping").size(), 1u);
  // Scheduled outside any frame: also not before the next frame.
  r->Invoke("Ping", 0);
  EXPECT_TRUE(EventsWith("R.Ping").empty());
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("R.Ping").size(), 1u);
}

TEST_F(Scheduler, DelayedCallsUseScaledTimeAndCoexist) {
  // Requests for the same method do not replace each other: two are due at 0.5 s and one at 1 s.
  r->Invoke("Ping", 0.5f);
  r->Invoke("Ping", 0.5f);
  r->Invoke("Ping", 1.0f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  EXPECT_FALSE(r->IsInvoking("Say"));
  w.StepSeconds(0.45f);
  EXPECT_TRUE(Events().empty());
  // 0.45 + 0.1 = 0.55 s passes the first two, and the third is still pending.
  w.StepSeconds(0.1f);
  EXPECT_EQ(Events().size(), 2u);
  w.SetTimeScale(0);
  w.StepSeconds(2);
  EXPECT_EQ(Events().size(), 2u);  // paused game time holds the third
  w.SetTimeScale(1);
  // The pause added nothing, so the total is now 0.55 + 0.5 = 1.05 s and the third call runs.
  w.StepSeconds(0.5f);
  EXPECT_EQ(Events().size(), 3u);
  // Without a name it asks whether anything at all is pending on the component.
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(Scheduler, CancelInvokeByNameCancelsEveryPendingCopy) {
  r->Invoke("Ping", 0.1f);
  r->Invoke("Ping", 0.2f);
  r->Invoke("Say", 0.2f);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  EXPECT_TRUE(r->IsInvoking("Say"));
  w.StepSeconds(0.5f);
  EXPECT_EQ(Events(), Strings{"R.Say:"});
}

TEST_F(Scheduler, DelayedCallsSurviveDeactivationAndDisablingButDieWithTheirComponent) {
  r->Invoke("Ping", 0.1f);
  r->InvokeRepeating("Ping", 0.2f, 0.2f);
  go->SetActive(false);
  r->SetEnabled(false);
  // Drops the lines that deactivating and disabling wrote.
  Events().clear();
  w.StepSeconds(0.5f);
  EXPECT_EQ(EventsWith("Ping").size(), 3u);  // 0.1, 0.2, 0.4
  // The repeating call would next be due at 0.6 s; destroying the component has to remove it.
  Destroy(r);
  w.StepFrames(1);
  Events().clear();
  w.StepSeconds(1);
  EXPECT_TRUE(Events().empty());
}

TEST_F(Scheduler, UnknownMethodAndFailingCallAreLogged) {
  r->Invoke("Nope", 0);
  // Checked before any frame runs: an unknown name is reported by Invoke itself, not when the call
  // comes due.
  EXPECT_TRUE(w.HasError("Nope"));
  // Boom is requested ahead of Ping, so its failure must not keep the remaining calls of that
  // frame from running.
  r->Invoke("Boom", 0);
  r->Invoke("Ping", 0);
  w.StepFrames(2);
  EXPECT_TRUE(w.HasError("Recorder.Boom"));
  EXPECT_EQ(EventsWith("Ping").size(), 1u);
}

// ---- sequences ----

class Runner : public Recorder {
 public:
  // Passes through one kind of wait after another and logs after each, so the last "w" line tells
  // which wait it is in.
  Sequence Waits() {
    Rec("w0");
    co_await Wait(0.5f);
    Rec("w1");
    co_await WaitRealtime(0.5f);
    Rec("w2");
    co_await EndOfFrame();
    Rec("w3");
    co_await NextFixedStep();
    Rec("w4");
    co_await Until([this] { return hits > 0; });
    Rec("w5");
  }
  Sequence Outer() {
    Rec("outer start");
    // The inner sequence starts inside this expression, and the outer one resumes when it has
    // ended.
    co_await Inner();
    Rec("outer end");
  }
  Sequence Inner() {
    Rec("inner start");
    co_await NextFrame();
    Rec("inner end");
  }
  Sequence Quick() {
    Rec("quick");
    // Makes the function a coroutine, though it has nothing to wait for.
    co_return;
  }
  Sequence Nested() {
    co_await Quick();  // ends at once: the outer goes straight on
    Rec("after quick");
  }
  Sequence Failing() {
    Rec("f0");
    co_await NextFrame();
    Ref<Transform> none;
    // The reference is empty, so this access throws and the rest of the body is skipped.
    none->SetPosition({0, 0, 0});
    Rec("never");
  }
  Sequence Waiter(CoroutineHandle other) {
    co_await WaitFor(other);
    Rec("other done");
  }
  std::string held = std::string(64, 'x');  // coroutine frames own heap memory: leaks would show
  Sequence Holding() {
    std::string local = held;
    // Has no end of its own, so its frame is freed only when the sequence is stopped or its owner
    // destroyed.
    for (;;) co_await NextFrame();
  }
  void LateUpdate() override {
    // Marks the spot between Update and the end of the frame; off by default so that other tests
    // do not get these lines.
    if (watchEnd) Rec("LateUpdate");
  }
  bool watchEnd = false;
};
KESTREL_COMPONENT(Runner, Recorder) {
  // Registration by name is what lets StartCoroutine("Holding") find it. The other sequences of
  // this class are started from a direct call and do not need it.
  t.Method("Holding", &Runner::Holding);
}

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    go = Obj("S").With<Runner>().Build();
    s = go->GetComponent<Runner>();
    w.StepFrames(1);
    Events().clear();
  }
  TestWorld w;
  GameObject* go = nullptr;
  Runner* s = nullptr;
};

TEST_F(Sequences, FirstStepRunsInsideStartCoroutine) {
  // The body runs up to its first wait before StartCoroutine returns, so Step1 is logged without a
  // frame.
  CoroutineHandle c = s->StartCoroutine(s->Steps());
  EXPECT_EQ(Events(), Strings{"S.Step1"});
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->done());
  w.StepFrames(1);
  EXPECT_EQ(Events(), (Strings{"S.Step1", "S.Step2"}));
  // The wait after Step2 is not over at 0.9 s but is over by 1.1 s.
  w.StepSeconds(0.9f);
  EXPECT_EQ(Events().size(), 2u);
  w.StepSeconds(0.2f);
  EXPECT_EQ(Events().back(), "S.Step3");
  EXPECT_TRUE(c->done());
}

TEST_F(Sequences, EveryAwaiterResumesAtItsPoint) {
  s->watchEnd = true;
  s->StartCoroutine(s->Waits());
  EXPECT_EQ(EventsWith("w"), Strings{"S.w0"});
  w.SetTimeScale(0.5f);
  w.StepSeconds(0.9f);
  EXPECT_EQ(EventsWith(".w"), Strings{"S.w0"});  // 0.45 s of game time
  // At half speed 1.1 s of real time is 0.55 s of game time, just past the 0.5 s wait.
  w.StepSeconds(0.2f);
  EXPECT_EQ(EventsWith(".w").back(), "S.w1");
  w.SetTimeScale(0);
  w.StepSeconds(0.55f);  // realtime ignores the time scale; the end of that frame follows
  EXPECT_EQ(EventsWith(".w").back(), "S.w3");
  auto w2 = std::find(Events().begin(), Events().end(), "S.w2");
  // Makes sure that three entries exist from w2 on, since the next line copies that range.
  ASSERT_LT(w2 + 2, Events().end());
  EXPECT_EQ(Strings(w2, w2 + 3), (Strings{"S.w2", "S.LateUpdate", "S.w3"}));
  w.StepFrames(3);
  EXPECT_EQ(EventsWith(".w").back(), "S.w3");  // no fixed steps while the game is paused
  w.SetTimeScale(1);
  // With game time moving again fixed steps come due, and the sequence reaches its wait for a
  // condition.
  w.StepFrames(2);
  EXPECT_EQ(EventsWith(".w").back(), "S.w4");
  w.StepFrames(2);
  EXPECT_EQ(EventsWith(".w").back(), "S.w4");
  // The condition is tested again in each frame, so the next one lets the sequence finish.
  s->hits = 1;
  w.StepFrames(1);
  EXPECT_EQ(EventsWith(".w").back(), "S.w5");
}

TEST_F(Sequences, NestedSequenceRunsOnTheSameOwnerAndTheOuterWaitsForIt) {
  s->StartCoroutine(s->Outer());
  EXPECT_EQ(Events(), (Strings{"S.outer start", "S.inner start"}));
  // The inner sequence ends and the outer one goes on within the same frame, with no extra frame
  // between them.
  w.StepFrames(1);
  EXPECT_EQ(Events(), (Strings{"S.outer start", "S.inner start", "S.inner end", "S.outer end"}));
  Events().clear();
  CoroutineHandle c = s->StartCoroutine(s->Nested());
  EXPECT_EQ(Events(), (Strings{"S.quick", "S.after quick"}));
  // Neither sequence had to wait, so the handle is already done when StartCoroutine returns.
  EXPECT_TRUE(c->done());
}

TEST_F(Sequences, WaitForAHandleResumesAfterItEnds) {
  CoroutineHandle steps = s->StartCoroutine(s->Steps());
  s->StartCoroutine(s->Waiter(steps));
  w.StepSeconds(1.2f);
  auto order = EventsWith("S.");
  // Three steps and the waiter's line. The waiter has to come after Step3, the end of the sequence
  // it waits for.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[2], "S.Step3");
  EXPECT_EQ(order[3], "S.other done");
}

TEST_F(Sequences, StopOnDeactivationButNotOnDisabling) {
  s->StartCoroutine(s->Counted(100));
  s->SetEnabled(false);
  w.StepFrames(2);
  // One tick inside StartCoroutine and one in each of the two frames, although the component is
  // disabled.
  EXPECT_EQ(EventsWith("Tick").size(), 3u);
  go->SetActive(false);
  w.StepFrames(2);
  EXPECT_EQ(EventsWith("Tick").size(), 3u);
  go->SetActive(true);
  w.StepFrames(2);
  EXPECT_EQ(EventsWith("Tick").size(), 3u);  // does not come back
  // Deactivating a parent stops sequences of components below it too.
  GameObject* parent = Obj("P").Build();
  go->transform()->SetParent(parent->transform());
  // The first tick comes at once, bringing the total to 4; deactivating the parent then prevents
  // the rest.
  s->StartCoroutine(s->Counted(100));
  parent->SetActive(false);
  w.StepFrames(2);
  EXPECT_EQ(EventsWith("Tick").size(), 4u);
  // An inactive object cannot start one.
  EXPECT_EQ(s->StartCoroutine(s->Counted(1)), nullptr);
  EXPECT_TRUE(w.HasError("inactive"));
}

TEST_F(Sequences, StopByHandleByNameAndAll) {
  CoroutineHandle a = s->StartCoroutine("Counted", Value(100));
  s->StartCoroutine("Counted", Value(100));
  // Started from a direct call, so it carries no name and stopping by name passes it over.
  CoroutineHandle other = s->StartCoroutine(s->Counted(100));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Counted");
  Events().clear();
  s->StopCoroutine("Counted");  // every run of that name; the unnamed one goes on
  w.StepFrames(1);
  // Two of the three runs were stopped by name, so the one tick left comes from the third.
  EXPECT_EQ(Events().size(), 1u);
  s->StopCoroutine(other);
  EXPECT_TRUE(other->done());
  s->StartCoroutine("Counted", Value(100));
  s->StartCoroutine(s->Counted(100));
  s->StopAllCoroutines();
  Events().clear();
  w.StepFrames(2);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(s->StartCoroutine("Nope"), nullptr);
  EXPECT_TRUE(w.HasError("Nope"));
}

TEST_F(Sequences, ExceptionEndsOnlyThatSequence) {
  // Started first, so that its exception is thrown ahead of the healthy sequence's turn.
  s->StartCoroutine(s->Failing());
  s->StartCoroutine(s->Counted(3));
  w.StepFrames(3);
  ASSERT_EQ(w.Errors().size(), 1u);
  // A sequence started without a name appears in the log as "sequence" after its component's type.
  EXPECT_NE(w.Errors()[0].find("Runner.sequence on \"S\" failed: MissingReference"), std::string::npos)
      << w.Errors()[0];
  EXPECT_TRUE(EventsWith("never").empty());
  EXPECT_EQ(EventsWith("Tick").size(), 3u);
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequencesAndFreesTheirFrames) {
  // Two endless sequences, one started directly and one by name, are still waiting when the owner
  // is destroyed. The nested pair has ended by then, after its one frame.
  s->StartCoroutine(s->Holding());
  s->StartCoroutine("Holding");
  s->StartCoroutine(s->Outer());
  w.StepFrames(1);
  Destroy(go);
  w.StepFrames(2);
  SUCCEED();  // the sanitizer build reports any frame left behind
}

// A sequence that destroys its own object immediately mid-step.
class SelfDestroyer : public Behaviour {
 public:
  Sequence Go() {
    co_await NextFrame();
    // The owner is gone from here on while its own sequence is still running. The body carries on
    // to the next wait, so it must not touch its members after this line.
    DestroyImmediate(gameObject());
    scene_test::Events().push_back("after destroy");
    co_await NextFrame();
    scene_test::Events().push_back("never");
  }
};

TEST_F(Sequences, DestroyingItsOwnObjectFromInsideAStepEndsItAtTheNextWait) {
  auto* d = Obj("D").Build()->AddComponent<SelfDestroyer>();
  d->StartCoroutine(d->Go());
  // More frames than the sequence has waits, so a wrongly resumed one would get as far as "never".
  w.StepFrames(3);
  EXPECT_EQ(EventsWith("destroy"), Strings{"after destroy"});
  EXPECT_TRUE(EventsWith("never").empty());
}

}  // namespace
