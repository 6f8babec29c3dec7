// Delayed calls named by views: any spelling of the name reaches the same pending calls, and a
// call cancelled and rescheduled every frame stays one call.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

// A name longer than any short-string buffer.
constexpr std::string_view kLongName = "RescheduledAfterEveryStepFunc";

// Pushes its own delayed call back in every Update while the flag is set.
class Rescheduler : public Recorder {
 public:
  bool rescheduling = true;
  void RescheduledAfterEveryStepFunc() { Rec("fired"); }
  void Update() override {
    if (!rescheduling) return;
    // Cancelling comes first; without it each frame would add another pending call, and the older
    // ones would fire after 0.1 s.
    CancelInvoke("RescheduledAfterEveryStepFunc");
    Invoke("RescheduledAfterEveryStepFunc", 0.1f);
  }
};
// Invoke finds the method through this registered name, so the string must match the ones used in
// Update.
KESTREL_COMPONENT(Rescheduler, Recorder) {
  t.Method("RescheduledAfterEveryStepFunc", &Rescheduler::RescheduledAfterEveryStepFunc);
}

class InvokeNames : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    r = Obj("R").With<Rescheduler>().Build()->GetComponent<Rescheduler>();
    // Switched off before the first frame, so Update schedules nothing until a test wants it.
    r->rescheduling = false;
    w.StepFrames(1);
  }
  TestWorld w;
  Rescheduler* r = nullptr;
};

TEST_F(InvokeNames, EverySpellingOfANameMeetsTheSamePendingCalls) {
  const std::string owned(kLongName);
  const std::string padded = "[" + owned + "]";
  // The character after this view is a closing bracket, not a terminator, so code that treated its
  // data as a C string would read a longer name.
  const std::string_view inside = std::string_view(padded).substr(1, kLongName.size());  // not terminated
  const std::string_view spellings[] = {kLongName, owned, inside, owned.c_str()};
  for (std::string_view schedule : spellings) {
    // Each spelling schedules and each one asks, which makes 16 pairs, so no form is favoured on
    // either side.
    for (std::string_view ask : spellings) {
      r->Invoke(schedule, 0.1f);
      EXPECT_TRUE(r->IsInvoking(ask));
      EXPECT_FALSE(r->IsInvoking(ask.substr(0, ask.size() - 1)));  // a prefix is another name
      r->CancelInvoke(ask.substr(0, ask.size() - 1));
      EXPECT_TRUE(r->IsInvoking(ask));
      r->CancelInvoke(ask);
      // Without a name the question covers all pending calls, so nothing may be left over for the
      // next pair.
      EXPECT_FALSE(r->IsInvoking());
    }
  }
  r->Invoke(inside, 0);
  w.StepFrames(2);
  EXPECT_EQ(EventsWith("fired").size(), 1u);
  // The view covers four of the five characters; the message must quote exactly those.
  r->Invoke(std::string_view("Nope!").substr(0, 4), 0);
  EXPECT_TRUE(w.HasError("no method named \"Nope\""));
}

TEST_F(InvokeNames, ACallRescheduledEveryFrameFiresOnceAfterTheLastReschedule) {
  r->rescheduling = true;
  // About 60 frames of 1/60 s pass. Each restarts the delay of 0.1 s, so the call never comes due.
  w.StepSeconds(1.0f);
  EXPECT_TRUE(EventsWith("fired").empty());
  EXPECT_TRUE(r->IsInvoking(kLongName));
  r->rescheduling = false;
  // Longer than the 0.1 s still pending, so the one remaining call fires; a count of one shows
  // that no earlier schedule survived.
  w.StepSeconds(0.5f);
  EXPECT_EQ(EventsWith("fired").size(), 1u);
  EXPECT_FALSE(r->IsInvoking());
}

}  // namespace
