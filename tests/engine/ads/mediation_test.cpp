// The simulated mediation SDK: what each request is answered with, and when, by the world's pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/Mediation.h"
#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Every event of one kind, as "event unit [detail]" lines, with the unscaled time it came at.
struct Recorder {
  // Parallel to times: Add appends to both, so index i in one describes the same event as index i
  // in the other, and times.back() is when the last line came.
  std::vector<std::string> lines;
  std::vector<float> times;
  void Add(const std::string& line) {
    lines.push_back(line);
    // The clock is the unscaled one, the same that a test reads just before a show, so the two can
    // be subtracted.
    times.push_back(Time::realtimeSinceStartup);
  }
  void Listen(Object* owner, AdFormat f) {
    // Taken by reference, so the subscriptions land on the shared events of that format and not on
    // a copy.
    AdFormatEvents& ev = Mediation::Events(f);
    // The handlers capture this, so the recorder must stay where it is while they are subscribed.
    // Emptying it with rec = {} assigns in place and keeps the captured pointer good.
    ev.loaded.Subscribe(owner, [this](const std::string& id, const AdInfo&) { Add("loaded " + id); });
    ev.loadFailed.Subscribe(owner, [this](const std::string& id, const AdError& e) {
      Add("loadFailed " + id + " " + AdErrorCodeName(e.code));
    });
    ev.displayed.Subscribe(owner, [this](const std::string& id, const AdInfo&) { Add("displayed " + id); });
    ev.displayFailed.Subscribe(owner, [this](const std::string& id, const AdError& e, const AdInfo&) {
      Add("displayFailed " + id + " " + AdErrorCodeName(e.code));
    });
    ev.hidden.Subscribe(owner, [this](const std::string& id, const AdInfo&) { Add("hidden " + id); });
    ev.rewardReceived.Subscribe(owner, [this](const std::string& id, const AdReward&, const AdInfo&) {
      Add("reward " + id);
    });
    ev.clicked.Subscribe(owner, [this](const std::string& id, const AdInfo&) { Add("clicked " + id); });
  }
};

class MediationTest : public ::testing::Test {
 protected:
  // Declared first, so the world is built before the other members and destroyed after them.
  testing_support::TestWorld w;
  GameObject* listener = nullptr;
  Recorder rec;
  void SetUp() override {
    w.world().CreateScene("Ads");
    listener = GameObject::Create("Listener");
  }
};

TEST_F(MediationTest, LoadsAnswerAfterTheLoadTimeByFillAndConnection) {
  struct Case {
    bool online;
    bool fill;
    const char* answer;
  };
  // The offline case keeps fill on, which shows that a missing connection decides the answer even
  // when an advert would be available.
  for (Case c : {Case{true, true, "loaded u"}, Case{true, false, "loadFailed u NoFill"},
                 Case{false, true, "loadFailed u NoNetwork"}}) {
    SCOPED_TRACE(c.answer);
    Mediation::Reset();
    rec = {};
    // Listening comes after the Reset in each round. A subscription left from the round before
    // would record each event twice and break the exact comparison below.
    rec.Listen(listener, AdFormat::Interstitial);
    Device::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    Mediation::SetFill(AdFormat::Interstitial, c.fill);
    Mediation::LoadInterstitial("u");
    EXPECT_TRUE(rec.lines.empty()) << "never answered inside the request";
    // The two steps bracket the load time: 0.1 s short of it nothing has come, and 0.2 s more
    // lands 0.1 s past it.
    w.StepSeconds(Mediation::kLoadSeconds - 0.1f);
    EXPECT_TRUE(rec.lines.empty());
    w.StepSeconds(0.2f);
    EXPECT_EQ(rec.lines, std::vector<std::string>{c.answer});
    // Ready only in the first case; either kind of failure leaves the unit unready.
    EXPECT_EQ(Mediation::IsReady(AdFormat::Interstitial, "u"), c.online && c.fill);
  }
}

TEST_F(MediationTest, AShownAdvertEndsByItsKindsOutcome) {
  struct Case {
    AdFormat format;
    AdOutcome outcome;
    std::vector<std::string> events;
    // 0 for a failed show, whose last event is the displayFailed answer itself.
    float endsAfter;  // seconds from the show to the last event
  };
  const std::vector<Case> cases = {
      {AdFormat::Rewarded, AdOutcome::Completed, {"loaded u", "displayed u", "reward u", "hidden u"}, Mediation::kAdSeconds},
      {AdFormat::Rewarded, AdOutcome::Skipped, {"loaded u", "displayed u", "hidden u"}, Mediation::kSkipSeconds},
      {AdFormat::Rewarded, AdOutcome::Failed, {"loaded u", "displayFailed u DisplayFailed"}, 0},
      {AdFormat::Interstitial, AdOutcome::Completed, {"loaded u", "displayed u", "hidden u"}, Mediation::kAdSeconds},
      {AdFormat::AppOpen, AdOutcome::Skipped, {"loaded u", "displayed u", "hidden u"}, Mediation::kSkipSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AdFormatName(c.format) + " " + AdOutcomeName(c.outcome));
    Mediation::Reset();
    rec = {};
    rec.Listen(listener, c.format);
    Mediation::SetFill(c.format, true);
    Mediation::SetOutcome(c.format, c.outcome);
    // The table holds three formats, so whatever is neither Rewarded nor AppOpen goes to the
    // interstitial call. A row with another format needs its own branch here and in the show
    // below.
    c.format == AdFormat::Rewarded ? Mediation::LoadRewardedAd("u")
    : c.format == AdFormat::AppOpen ? Mediation::LoadAppOpenAd("u")
                                    : Mediation::LoadInterstitial("u");
    // One second must outlast the load time, or the show would find nothing loaded.
    w.StepSeconds(1);
    const float shownAt = Time::realtimeSinceStartup;
    c.format == AdFormat::Rewarded ? Mediation::ShowRewardedAd("u")
    : c.format == AdFormat::AppOpen ? Mediation::ShowAppOpenAd("u")
                                    : Mediation::ShowInterstitial("u");
    w.StepFrames(1);
    // A failed show never occupies the screen, so Shown is expected empty for it after the same
    // single frame.
    const bool playing = c.outcome != AdOutcome::Failed;
    EXPECT_EQ(Mediation::Shown().size(), playing ? 1u : 0u) << "on screen while it plays";
    // Longer than any advert in the table plays, so a surplus event after the last expected one
    // would show up in the comparison.
    w.StepSeconds(3);
    EXPECT_EQ(rec.lines, c.events);
    // The tolerance leaves room for events arriving on a frame, slightly after the exact moment.
    EXPECT_NEAR(rec.times.back() - shownAt, c.endsAfter, 0.05f);
    EXPECT_TRUE(Mediation::Shown().empty());
    EXPECT_FALSE(Mediation::IsReady(c.format, "u")) << "a loaded advert plays once";
  }
}

TEST_F(MediationTest, ShowingAUnitThatIsNotLoadedOrWhileAnotherPlaysFailsToDisplay) {
  rec.Listen(listener, AdFormat::Interstitial);
  Mediation::SetFill(AdFormat::Interstitial, true);
  // Fill is on, so the refusal comes from the missing load alone.
  Mediation::ShowInterstitial("never-loaded");
  w.StepFrames(1);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"displayFailed never-loaded AdNotReady"});

  Mediation::Reset();
  rec = {};
  rec.Listen(listener, AdFormat::Interstitial);
  Mediation::SetFill(AdFormat::Interstitial, true);
  Mediation::LoadInterstitial("a");
  Mediation::LoadInterstitial("b");
  w.StepSeconds(1);
  Mediation::ShowInterstitial("a");
  // Unit b is loaded too, so only a being on screen can refuse it. No frame passes between the two
  // shows: a counts as playing from the call itself, before its displayed event is delivered.
  Mediation::ShowInterstitial("b");
  w.StepFrames(1);
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded a", "loaded b", "displayed a", "displayFailed b AdNotReady"}));
}

TEST_F(MediationTest, InitialisationIsAnsweredOnTheNextPumpToEveryListenerAndNeedsAConnection) {
  std::vector<bool> answers;
  GameObject* other = GameObject::Create("Other");
  for (GameObject* who : {listener, other})
    Mediation::OnSdkInitialized().Subscribe(who, [&](const SdkConfiguration& c) {
      answers.push_back(c.isSuccessfullyInitialized);
    });
  Device::SetInternetReachability(NetworkReachability::NotReachable);
  Mediation::Initialize();
  // As with loads, the answer never comes inside the call.
  EXPECT_TRUE(answers.empty());
  w.StepFrames(1);
  // One answer for each of the two listeners, both reporting failure.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Mediation::IsInitialized());

  Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  // A failed attempt does not block a later one. The same subscriptions hear it, which brings the
  // total from 2 to 4.
  Mediation::Initialize();
  w.StepFrames(1);
  EXPECT_EQ(answers.size(), 4u);
  EXPECT_TRUE(answers.back());
  EXPECT_TRUE(Mediation::IsInitialized());
}

TEST_F(MediationTest, ADestroyedListenerIsNeverCalled) {
  int calls = 0;
  Mediation::Events(AdFormat::Rewarded).loaded.Subscribe(listener, [&](const std::string&, const AdInfo&) { ++calls; });
  Mediation::SetFill(AdFormat::Rewarded, true);
  Mediation::LoadRewardedAd("u");
  // Destroyed between the request and its answer, so the load is still pending when its listener
  // goes.
  Destroy(listener);
  w.StepSeconds(1);
  EXPECT_EQ(calls, 0);
  // The subscription itself is gone, not merely skipped at delivery.
  EXPECT_EQ(Mediation::Events(AdFormat::Rewarded).loaded.listeners(), 0u);
}

TEST_F(MediationTest, BannersAreCreatedHiddenAndShowOnlyOnceLoaded) {
  rec.Listen(listener, AdFormat::MRec);
  Mediation::SetFill(AdFormat::MRec, true);
  Mediation::CreateBanner(AdFormat::MRec, "m", AdViewPosition::BottomCenter);
  // The request made before the load is remembered: no second ShowView follows, yet the view is on
  // screen once loaded.
  Mediation::ShowView(AdFormat::MRec, "m");
  EXPECT_TRUE(Mediation::Shown().empty()) << "nothing to show before the load";
  w.StepSeconds(1);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"loaded m"});
  // An assertion that stops the test, because the next lines index the first element.
  ASSERT_EQ(Mediation::Shown().size(), 1u);
  EXPECT_EQ(Mediation::Shown()[0].position, AdViewPosition::BottomCenter);

  Mediation::UpdatePosition(AdFormat::MRec, "m", AdViewPosition::TopRight);
  EXPECT_EQ(Mediation::Shown()[0].position, AdViewPosition::TopRight);
  // The return value tells at once whether a view was there to click; the clicked event follows on
  // the next frame.
  EXPECT_TRUE(Mediation::Click(AdFormat::MRec));
  w.StepFrames(1);
  EXPECT_EQ(rec.lines.back(), "clicked m");

  Mediation::HideView(AdFormat::MRec, "m");
  EXPECT_TRUE(Mediation::Shown().empty());
  // A hidden view still exists but cannot be clicked.
  EXPECT_FALSE(Mediation::Click(AdFormat::MRec));
  Mediation::DestroyView(AdFormat::MRec, "m");
  EXPECT_EQ(Mediation::FindView(AdFormat::MRec, "m"), nullptr);
}

}  // namespace
