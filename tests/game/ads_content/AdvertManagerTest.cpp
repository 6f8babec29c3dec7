// The advert manager on the simulated mediation SDK: its gates, its first-load schedule and
// retries, the one-flag result of each full-screen kind, the app-open advert on resume and the
// banners' positions and backgrounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Mediation.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::AdFormat;
using engine::AdOutcome;
using engine::AdViewPosition;
using engine::Mediation;
using game::AdsManager_Mediation;
using testing_support::Obj;
using Status = AdsManager_Mediation::InitilizeStatus;
using BannerType = AdsManager_Mediation::BannerType;
using BannerPosition = AdsManager_Mediation::BannerPosition;

namespace fs = std::filesystem;

// A manager with every kind switched on, one unit each, reloads on, and its banners' backgrounds
// under it as the menu has them.
class AdvertManager : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The process id keeps test processes that run side by side from writing to the same file.
  fs::path meminfo = fs::temp_directory_path() / ("kestrel_meminfo_" + std::to_string(::getpid()));

  // Every format starts out with adverts to give; a test that needs a failed load switches its own
  // format off afterwards.
  void SetUp() override {
    w.world().CreateScene("Ads");
    for (int k = 0; k < engine::kAdFormatCount; ++k) Mediation::SetFill(static_cast<AdFormat>(k), true);
  }
  // Most tests never write the file, and removing one that does not exist is no error for
  // fs::remove.
  void TearDown() override { fs::remove(meminfo); }

  // The stream is a temporary, closed at the end of its statement, so the whole text is on disk
  // before the device is pointed at it. Opening it truncates, so each call replaces the earlier
  // text.
  void WriteMeminfo(const std::string& text) {
    std::ofstream(meminfo) << text;
    engine::Device::SetMemoryInfoPath(meminfo);
  }

  // Builds the manager with its banner backgrounds below it and returns the component, which
  // belongs to the new object. The tests look the backgrounds up by path, for example
  // BannerBGParent/MRecBG/AdTxt, so the names here and there must agree.
  AdsManager_Mediation* Make(const std::function<void(AdsManager_Mediation&)>& tune = {}) {
    auto background = [](const char* name) {
      return Obj(name).Inactive().With<engine::RectTransform>().Children({Obj("AdTxt").With<engine::RectTransform>()});
    };
    engine::GameObject* go =
        Obj("Adverts")
            .With<AdsManager_Mediation>([&](AdsManager_Mediation& m) {
              // These short ids come back in the SDK's request lines, such as "load interstitial
              // i", which the tests compare word for word.
              m.BannerID = {"b"};
              m.MRecID = {"m"};
              m.InterstitialID = {"i"};
              m.RewardedID = {"r"};
              m.AppOpenID = {"a"};
              m.isBanner = m.isMRec = m.isInterstitial = m.isRewarded = m.isAppOpen = true;
              m.isAutoInitilize = true;
              m.isAutoReload = m.isInterstitialReloadAfterShow = m.isRewardedReloadAfterShow = true;
              m.isAppOpenReloadAfterShow = true;
              m.isBannerBG = true;
              // Runs after all the settings above, so a test can override any of them.
              if (tune) tune(m);
            })
            .Children({Obj("BannerBGParent").Children({background("BannerBG"), background("MRecBG")})})
            .Build();
    return go->GetComponent<AdsManager_Mediation>();
  }

  // Steps `seconds` frame by frame; the SDK requests made meanwhile, with the time each was made.
  std::vector<std::pair<float, std::string>> Run(float seconds) {
    std::vector<std::pair<float, std::string>> out;
    // Starts at the present length of the list, so requests made before this call are left out.
    std::size_t seen = Mediation::requests().size();
    for (float t = 0; t < seconds; t += w.dt()) {
      w.StepFrames(1);
      // Several requests made in one frame all get the time of that frame, so times are only as
      // fine as a frame.
      for (; seen < Mediation::requests().size(); ++seen)
        out.emplace_back(engine::Time::realtimeSinceStartup, Mediation::requests()[seen]);
    }
    return out;
  }
  // Gives the time of the first matching request, or nothing if the line never occurs.
  static std::optional<float> When(const std::vector<std::pair<float, std::string>>& requests, const std::string& line) {
    for (const auto& [t, l] : requests)
      if (l == line) return t;
    return std::nullopt;
  }
  // Searches the SDK's whole list and not just the part one Run collected, so it also finds
  // requests made between two runs.
  static bool Asked(const std::string& line) {
    for (const std::string& l : Mediation::requests())
      if (l == line) return true;
    return false;
  }
};

// Three gates are tried: the network, the total memory whose verdict is kept in the preferences,
// and the available memory, which has one floor for the SDK and a higher one for the medium
// rectangle.
TEST_F(AdvertManager, TheGatesKeepTheSdkAndTheBannersFromDevicesOfflineOrShortOfMemory) {
  // The defaults describe an online Android device with plenty of memory, so each case names only
  // what differs and the three results.
  struct Case {
    const char* label;
    bool online = true;
    int totalMB = 4096;
    // A stored verdict outranks the measured size: 1 blocks a device with 4096 MB, and 0 lets one
    // with 512 MB through.
    int storedKey = -1;            // "IsLowTotalRAM" before the run; -1 none
    // Null and empty differ: an empty text still turns the memory switch on, which the case
    // without a file relies on.
    const char* meminfo = nullptr;  // the memory text, with the memory switch on; null: switch off
    bool meminfoMissing = false;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    Status sdk;                     // after the start-up
    int keyAfter;                   // -1 none
    bool mrecCreated;               // the medium rectangle's unit (floor 250 MB)
  };
  // A value exactly at a gate counts as too low. Total memory of 1536 MB is refused and 1537
  // passes. For available memory, 204800 kB / 1024 = 200 MB stops the SDK; 256000 kB = 250 MB lets
  // the SDK start but not the medium rectangle; 257024 kB = 251 MB allows both. Offline, the key
  // is not even written.
  const Case cases[] = {
      {.label = "Fine", .sdk = Status::Initilized, .keyAfter = 0, .mrecCreated = true},
      {.label = "Offline", .online = false, .sdk = Status::None, .keyAfter = -1, .mrecCreated = false},
      {.label = "TotalAtTheGate", .totalMB = 1536, .sdk = Status::None, .keyAfter = 1, .mrecCreated = false},
      {.label = "TotalAboveTheGate", .totalMB = 1537, .sdk = Status::Initilized, .keyAfter = 0, .mrecCreated = true},
      {.label = "StoredLow", .storedKey = 1, .sdk = Status::None, .keyAfter = 1, .mrecCreated = false},
      {.label = "StoredNotLowWinsOverASmallDevice", .totalMB = 512, .storedKey = 0, .sdk = Status::Initilized,
       .keyAfter = 0, .mrecCreated = true},
      {.label = "AvailableAtTheSdkFloor", .meminfo = "MemTotal: 4000000 kB\nMemAvailable: 204800 kB\n",
       .sdk = Status::None, .keyAfter = 0, .mrecCreated = false},
      {.label = "AvailableAtTheBannerFloor", .meminfo = "MemAvailable:     256000 kB\n", .sdk = Status::Initilized,
       .keyAfter = 0, .mrecCreated = false},
      {.label = "AvailableAboveTheBannerFloor", .meminfo = "MEM AVAILABLE :  257024 kB\n", .sdk = Status::Initilized,
       .keyAfter = 0, .mrecCreated = true},
      {.label = "NoAvailableLine", .meminfo = "MemTotal: 4000000 kB\nMemFree: 900000 kB\n", .sdk = Status::None,
       .keyAfter = 0, .mrecCreated = false},
      {.label = "NoDigits", .meminfo = "MemAvailable: kB\n", .sdk = Status::None, .keyAfter = 0, .mrecCreated = false},
      {.label = "NoMemoryText", .meminfo = "", .meminfoMissing = true, .sdk = Status::Initilized, .keyAfter = 0,
       .mrecCreated = true},
      {.label = "NotGatedOnIos", .meminfo = "MemAvailable: 1000 kB\n", .platform = engine::RuntimePlatform::IPhonePlayer,
       .sdk = Status::Initilized, .keyAfter = 0, .mrecCreated = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets its own world and preferences, so a verdict stored by one case cannot decide
    // the next.
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    world.world().CreateScene("Ads");
    for (int k = 0; k < engine::kAdFormatCount; ++k) Mediation::SetFill(static_cast<AdFormat>(k), true);
    // The device is described before the manager is made, because the manager starts up by itself.
    engine::Device::SetInternetReachability(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : engine::NetworkReachability::NotReachable);
    engine::Device::SetSystemMemorySize(c.totalMB);
    engine::Device::SetPlatform(c.platform);
    if (c.storedKey >= 0) engine::PlayerPrefs::SetInt("IsLowTotalRAM", c.storedKey);
    if (c.meminfo) {
      WriteMeminfo(c.meminfo);
      // The path stays set but leads to no file. That lets the SDK start, whereas a text without a
      // usable figure keeps it off.
      if (c.meminfoMissing) fs::remove(meminfo);
    }
    AdsManager_Mediation* m = Make([&](AdsManager_Mediation& a) { a.isMemoryThreshold = c.meminfo != nullptr; });
    // Long enough for the medium rectangle's turn, which in the default order comes 6.1 s after
    // the SDK's success.
    world.StepSeconds(10);
    EXPECT_EQ(m->initilizeSDKStatus, c.sdk);
    // Reads an absent key as -1, to tell it from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("IsLowTotalRAM") ? engine::PlayerPrefs::GetInt("IsLowTotalRAM") : -1,
              c.keyAfter);
    EXPECT_EQ(Mediation::FindView(AdFormat::MRec, "m") != nullptr, c.mrecCreated);
  }
}

// The first load comes 0.1 s after the SDK's success and each further one 2 s later, in the order
// of the list.
TEST_F(AdvertManager, FirstLoadsFollowTheLoadOrderTwoSecondsApart) {
  struct Case {
    const char* label;
    std::vector<int> order;
    std::vector<std::pair<const char*, float>> requests;  // seconds after the SDK's success
  };
  // The numbers in an order stand for kinds: 0 app-open, 1 banner, 2 medium rectangle, 3
  // interstitial, 4 rewarded. In {4, 7, 0} the app-open load comes at 2.1 s and not 4.1 s, as 7
  // uses up no turn.
  const Case cases[] = {
      {"Default", {}, {{"load appOpen a", 0.1f}, {"create banner b TopLeft", 2.1f}, {"load interstitial i", 4.1f},
                       {"create mrec m TopLeft", 6.1f}, {"load rewarded r", 8.1f}}},
      // An unknown value is passed over without taking a turn.
      {"RewardedFirst", {4, 7, 0}, {{"load rewarded r", 0.1f}, {"load appOpen a", 2.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // All rounds share the fixture's world, so the SDK is reset here and the manager removed by
    // hand at the end of the round.
    Mediation::Reset();
    AdsManager_Mediation* m = Make([&](AdsManager_Mediation& a) { a.adLoadPriority = c.order; });
    const auto requests = Run(10);
    // Times are measured from this line, so how long the SDK takes to start does not matter.
    const auto init = When(requests, "extra pisw=true");
    ASSERT_TRUE(init.has_value()) << "the SDK's success sets the extra parameter";
    for (const auto& [line, after] : c.requests) {
      const auto t = When(requests, line);
      ASSERT_TRUE(t.has_value()) << line;
      // The tolerance allows for times that are rounded to whole frames.
      EXPECT_NEAR(*t - *init, after, 0.04f) << line;
    }
    // The manager writes the default order into its own field when the list is empty.
    if (c.order.empty()) {
      EXPECT_EQ(m->adLoadPriority, (std::vector<int>{0, 1, 3, 2, 4}));
    }
    // The step gives the destruction a frame to take effect. Clearing Instance then lets the next
    // round's manager register, since the first one registered would otherwise keep its place.
    Destroy(m->gameObject());
    w.StepFrames(1);
    AdsManager_Mediation::Instance = nullptr;
  }
}

// The delay starts at 5 s and doubles with each failure up to 30 s: 5, 10, 20, then 30 in place of
// 40. Only the interstitial is on the load order.
TEST_F(AdvertManager, FailedLoadsRetryAfterADoublingDelayThatASuccessResets) {
  Mediation::SetFill(AdFormat::Interstitial, false);
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {3}; });
  // The five delays checked add up to 95 s, which leaves 25 s for the start-up and the load times.
  const auto failing = Run(120);
  std::vector<float> loads;
  for (const auto& [t, l] : failing)
    if (l == "load interstitial i") loads.push_back(t);
  // Each retry comes its delay after the failure, which comes a load time after the request.
  const float expected[] = {5, 10, 20, 30, 30};
  // Five gaps need six requests; without this check the loop could read past the end.
  ASSERT_GE(loads.size(), 6u);
  // The gap between two requests is one load time plus one delay, so the load time is taken off
  // first.
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i] - Mediation::kLoadSeconds, expected[i], 0.05f) << "retry " << i + 1;
  EXPECT_FLOAT_EQ(m->interstitialAutoReloadTime, 30) << "held at its ceiling";

  Mediation::SetFill(AdFormat::Interstitial, true);
  // Longer than the longest delay, so the next retry is sure to fall within it.
  Run(31);
  EXPECT_TRUE(m->IsInterstitialLoaded(false));
  EXPECT_FLOAT_EQ(m->interstitialAutoReloadTime, 5) << "a load brings the delay back";
}

// Each full-screen kind's one-flag result, per way its request ends.
TEST_F(AdvertManager, EachRequestsCallbackIsCalledOnceByHowTheAdvertEnds) {
  // The test's own list of kinds, turned into the SDK's formats for each case and used to pick the
  // show method.
  enum class Kind { Interstitial, Rewarded, AppOpen };
  struct Case {
    const char* label;
    Kind kind;
    AdOutcome outcome = AdOutcome::Completed;
    bool online = true;
    bool loaded = true;
    // The exact sequence of results expected; an empty list means that the callback is never
    // called.
    std::vector<bool> calls;
    bool atOnce = false;  // the result comes inside the request
  };
  // The kinds read the same ending differently. An interstitial or app-open advert that is skipped
  // still gives true, because it was shown and closed. A rewarded one closed early gives no call
  // at all, neither true nor false. An advert that could not be displayed gives false for all
  // three.
  const Case cases[] = {
      {.label = "InterstitialClosed", .kind = Kind::Interstitial, .calls = {true}},
      {.label = "InterstitialSkipped", .kind = Kind::Interstitial, .outcome = AdOutcome::Skipped, .calls = {true}},
      {.label = "InterstitialNotDisplayed", .kind = Kind::Interstitial, .outcome = AdOutcome::Failed, .calls = {false}},
      {.label = "InterstitialNoneLoaded", .kind = Kind::Interstitial, .loaded = false, .calls = {false}, .atOnce = true},
      {.label = "InterstitialOffline", .kind = Kind::Interstitial, .online = false, .calls = {false}, .atOnce = true},
      {.label = "RewardedEarned", .kind = Kind::Rewarded, .calls = {true}},
      {.label = "RewardedClosedEarly", .kind = Kind::Rewarded, .outcome = AdOutcome::Skipped, .calls = {}},
      {.label = "RewardedNotDisplayed", .kind = Kind::Rewarded, .outcome = AdOutcome::Failed, .calls = {false}},
      {.label = "RewardedNoneLoaded", .kind = Kind::Rewarded, .loaded = false, .calls = {false}, .atOnce = true},
      {.label = "RewardedOffline", .kind = Kind::Rewarded, .online = false, .calls = {false}, .atOnce = true},
      {.label = "AppOpenClosed", .kind = Kind::AppOpen, .outcome = AdOutcome::Skipped, .calls = {true}},
      {.label = "AppOpenNotDisplayed", .kind = Kind::AppOpen, .outcome = AdOutcome::Failed, .calls = {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    world.world().CreateScene("Ads");
    const AdFormat format = c.kind == Kind::Interstitial ? AdFormat::Interstitial
                            : c.kind == Kind::Rewarded   ? AdFormat::Rewarded
                                                         : AdFormat::AppOpen;
    // Fill and outcome are set before the manager exists, since it begins loading without being
    // asked.
    Mediation::SetFill(format, c.loaded);
    Mediation::SetOutcome(format, c.outcome);
    // Loads the interstitial, rewarded and app-open adverts at 0.1, 2.1 and 4.1 s after the SDK's
    // success, within the 6 s stepped next.
    AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {3, 4, 0}; });
    world.StepSeconds(6);
    // Goes offline only after the loads, so these cases are refused although an advert is ready.
    if (!c.online) engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The request is made from a paused game, so that a change of the time scale by the manager
    // can be seen.
    engine::Time::timeScale = 0;
    std::vector<bool> calls;
    auto record = [&calls](bool done) { calls.push_back(done); };
    if (c.kind == Kind::Interstitial) m->ShowInterstitial(1, record);
    else if (c.kind == Kind::Rewarded) m->ShowRewardedAd(record);
    else m->ShowAppOpenAd(record);
    // A refusal is reported before the show method returns; every other result must still be
    // outstanding here.
    EXPECT_EQ(calls, c.atOnce ? c.calls : std::vector<bool>{}) << "inside the request";
    if (c.kind == Kind::Interstitial) {
      // Only the network counts: the case with no advert loaded is online, so it expects 1 as
      // well.
      EXPECT_EQ(engine::Time::timeScale, c.online ? 1 : 0) << "the interstitial request sets the time scale online";
    }
    world.StepSeconds(4);
    // Compares the whole sequence, so a callback that came twice would be caught too.
    EXPECT_EQ(calls, c.calls);
  }
}

// Each kind keeps one pending callback. A new request overwrites it, and a result uses it up.
TEST_F(AdvertManager, ALaterRequestReplacesThePendingCallbackAndAReportedRewardStillReachesIt) {
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) {
    a.adLoadPriority = {3};
    a.InterstitialID = {"i", "i2"};
  });
  Run(3);
  std::vector<std::string> calls;
  m->ShowInterstitial(1, [&](bool done) { calls.push_back(std::string("first ") + (done ? "true" : "false")); });
  // Made in the same frame as the first request, while that one's result is still outstanding.
  m->ShowInterstitial(1, [&](bool done) { calls.push_back(std::string("second ") + (done ? "true" : "false")); });
  Run(3);
  // The first callback is dropped without a call; the second learns that the advert closed.
  EXPECT_EQ(calls, std::vector<std::string>{"second true"});
  calls.clear();

  // A rewarded advert closed early leaves its callback waiting; a reward reported later reaches it.
  Mediation::SetOutcome(AdFormat::Rewarded, AdOutcome::Skipped);
  // The load order holds only the interstitial, so the rewarded advert is asked for by hand.
  m->LoadRewardedAd();
  Run(2);
  m->ShowRewardedAd([&](bool done) { calls.push_back(done ? "rewarded" : "refused"); });
  Run(3);
  EXPECT_TRUE(calls.empty());
  // Called directly, as a reward reported after the advert has closed. It calls the waiting
  // callback and clears it, so the second call below finds nothing to call.
  m->GetReward();
  EXPECT_EQ(calls, std::vector<std::string>{"rewarded"});
  m->GetReward();
  EXPECT_EQ(calls.size(), 1u) << "called once";
}

// A displayed advert switches IsAppOpenCanShow off. The first resume after it only switches the
// flag on again, and the one after that shows the advert, with a short delay.
TEST_F(AdvertManager, AResumeAfterAnAdvertReArmsTheAppOpenAdvertAndTheNextResumeShowsIt) {
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {4, 0}; });
  Run(4);
  ASSERT_TRUE(m->IsAppOpenAdLoaded(false));
  // No callback is given, as only the advert's effect on the flag matters here.
  m->ShowRewardedAd(nullptr);
  Run(0.5f);
  EXPECT_FALSE(m->IsAppOpenCanShow) << "a displayed advert";
  Run(3);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  // One second outlasts the delay after a resume, so an advert that was due would have appeared by
  // now.
  Run(1);
  EXPECT_TRUE(m->IsAppOpenCanShow);
  EXPECT_FALSE(Asked("show appOpen a")) << "coming back from an advert shows none";

  engine::Application::SetPaused(true);
  // Half a second is also longer than the delay, so pausing alone does not start it.
  Run(0.5f);
  EXPECT_FALSE(Asked("show appOpen a")) << "nothing on pause";
  engine::Application::SetPaused(false);
  // The two runs end at about 0.25 s and 0.45 s after the resume, on either side of the 0.3 s
  // delay.
  Run(0.25f);
  EXPECT_FALSE(Asked("show appOpen a")) << "0.3 s after the resume";
  Run(0.2f);
  EXPECT_TRUE(Asked("show appOpen a"));
}

TEST_F(AdvertManager, BannerRequestsMapTheirPositionAndKeepTheKindsLastOne) {
  struct Step {
    BannerType type;
    // A plain number, as 42 is no listed position; it is cast when the banner is requested.
    int pos;
    AdFormat shown;
    AdViewPosition at;
  };
  struct Case {
    const char* label;
    std::vector<Step> steps;
  };
  // An unlisted position falls back by kind: top centre for the small banner, top left for the
  // large one. Position 3 means the kind's last position: after 8 for the large and 6 for the
  // small one, it gives bottom right and bottom left again, so the two are remembered apart.
  const Case cases[] = {
      {"CenteredOnAFreshStartIsTopLeft", {{BannerType::LargeBannerType, 3, AdFormat::MRec, AdViewPosition::TopLeft}}},
      {"OffTheListSmall", {{BannerType::SmallBannerType, 42, AdFormat::Banner, AdViewPosition::TopCenter}}},
      {"OffTheListLarge", {{BannerType::LargeBannerType, 42, AdFormat::MRec, AdViewPosition::TopLeft}}},
      {"CenteredKeepsTheLast",
       {{BannerType::LargeBannerType, 8, AdFormat::MRec, AdViewPosition::BottomRight},
        {BannerType::SmallBannerType, 6, AdFormat::Banner, AdViewPosition::BottomLeft},
        {BannerType::LargeBannerType, 3, AdFormat::MRec, AdViewPosition::BottomRight},
        {BannerType::SmallBannerType, 3, AdFormat::Banner, AdViewPosition::BottomLeft}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    world.world().CreateScene("Ads");
    for (int k = 0; k < engine::kAdFormatCount; ++k) Mediation::SetFill(static_cast<AdFormat>(k), true);
    // Creates both banner kinds, at 0.1 and 2.1 s after the SDK's success, before the first
    // request.
    AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {1, 2}; });
    world.StepSeconds(4);
    for (const Step& s : c.steps) {
      m->ShowBanner(s.type, static_cast<BannerPosition>(s.pos));
      // Read without stepping a frame: the banner is up as soon as the request returns.
      const auto shown = Mediation::Shown();
      // The last case switches between the kinds, so showing one has to hide the other.
      ASSERT_EQ(shown.size(), 1u) << "one kind at a time";
      EXPECT_EQ(shown[0].format, s.shown);
      EXPECT_EQ(shown[0].position, s.at);
    }
  }
}

// The background and its caption move with the banner. A second hide must leave both the SDK and
// the layout alone.
TEST_F(AdvertManager, TheBannersBackgroundFollowsItsPositionAndHidingWhatIsNotShownTouchesNothing) {
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {2}; });
  Run(3);
  engine::GameObject* bg = m->transform()->Find("BannerBGParent/MRecBG")->gameObject();
  auto* rect = bg->GetComponent<engine::RectTransform>();
  auto* text = m->transform()->Find("BannerBGParent/MRecBG/AdTxt")->gameObject()->GetComponent<engine::RectTransform>();
  // The first offset and anchor belong to the background, the second pair to the caption inside
  // it.
  struct Case {
    int pos;
    engine::Vector2 at, anchor, textAt, textAnchor;
  };
  // Position 3 has to come first, as it means the top left only while no earlier position is
  // remembered. The anchor picks the screen edge and the offset moves inwards from it: 150 to the
  // right from the top left, 250 up from the bottom centre, 150 to the left from the top right.
  for (Case c : {Case{3, {150, 0}, {0, 1}, {-150, 0}, {0.5f, 0}}, Case{7, {0, 250}, {0.5f, 0}, {-150, -10}, {0.5f, 1}},
                 Case{2, {-150, 0}, {1, 1}, {-150, 0}, {0.5f, 0}}}) {
    SCOPED_TRACE(c.pos);
    m->ShowBanner(BannerType::LargeBannerType, static_cast<BannerPosition>(c.pos));
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(rect->anchoredPosition, c.at);
    // Both anchors are the same point, so the background keeps its size and does not stretch with
    // its parent.
    EXPECT_EQ(rect->anchorMin, c.anchor);
    EXPECT_EQ(rect->anchorMax, c.anchor);
    EXPECT_EQ(text->anchoredPosition, c.textAt);
    EXPECT_EQ(text->anchorMin, c.textAnchor);
  }
  m->HideBanner(BannerType::LargeBannerType);
  EXPECT_FALSE(bg->activeSelf());
  const std::size_t before = Mediation::requests().size();
  // A position that none of the cases uses, so any move by the second hide would show.
  rect->anchoredPosition = {1, 2};
  m->HideBanner(BannerType::LargeBannerType);
  EXPECT_EQ(Mediation::requests().size(), before) << "no call reaches the SDK";
  EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{1, 2}));
}

// Losing focus hides the banner but keeps its flag, which is what brings it back, at its old
// position, when focus returns.
TEST_F(AdvertManager, FocusAndFullScreenAdvertsBringTheBannersBack) {
  // Medium rectangle, small banner and interstitial take their turns at 0.1, 2.1 and 4.1 s after
  // the SDK's success, within the 6 s run.
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.adLoadPriority = {2, 1, 3}; });
  Run(6);
  m->ShowBanner(BannerType::LargeBannerType, BannerPosition::BottomCenter);
  engine::Application::SetFocus(false);
  EXPECT_TRUE(Mediation::Shown().empty());
  EXPECT_TRUE(m->isMRecShowing) << "to come back with focus";
  engine::Application::SetFocus(true);
  ASSERT_EQ(Mediation::Shown().size(), 1u);
  EXPECT_EQ(Mediation::Shown()[0].position, AdViewPosition::BottomCenter);

  // Both flags on when a full-screen advert closes: 0.3 s later only the small banner is back.
  m->isBannerShowing = true;
  m->ShowInterstitial(1, nullptr);
  // The advert's own length plus the 0.3 s wait, with 0.2 s to spare.
  Run(Mediation::kAdSeconds + 0.5f);
  EXPECT_FALSE(m->isMRecShowing);
  ASSERT_EQ(Mediation::Shown().size(), 1u);
  EXPECT_EQ(Mediation::Shown()[0].format, AdFormat::Banner);
}

// A request made too early starts the SDK and the banner's unit but is not kept for later, so the
// caller has to ask again.
TEST_F(AdvertManager, AShowRequestBeforeTheSdkIsReadySetsItUpButShowsOnlyAtALaterRequest) {
  AdsManager_Mediation* m = Make([](AdsManager_Mediation& a) { a.isAutoInitilize = false; });
  Run(1);
  EXPECT_EQ(m->initilizeSDKStatus, Status::None);
  m->ShowBanner(BannerType::LargeBannerType, BannerPosition::Centered);
  // The unit is ready within 3 s, sooner than the 6.1 s that its turn in the default order would
  // take.
  Run(3);
  EXPECT_EQ(m->initilizeMRecStatus, Status::Initilized);
  EXPECT_TRUE(Mediation::Shown().empty());
  m->ShowBanner(BannerType::LargeBannerType, BannerPosition::Centered);
  // No frame is stepped in between: once the unit is ready, the request shows it at once.
  ASSERT_EQ(Mediation::Shown().size(), 1u);
  EXPECT_EQ(Mediation::Shown()[0].format, AdFormat::MRec);
}

// The shipped menu: its advert manager stays for the run, and the loading bar's request shows the
// medium rectangle at the top left with its background.
TEST(AdvertManagerMenu, TheMenusManagerStaysAndShowsTheMediumRectangleWithItsBackground) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Filled before the menu loads, as its manager starts its requests by itself.
  for (int k = 0; k < engine::kAdFormatCount; ++k) Mediation::SetFill(static_cast<AdFormat>(k), true);
  w.world().LoadSceneNow("MainMenu");
  w.StepSeconds(6);
  AdsManager_Mediation* m = AdsManager_Mediation::Instance.get();
  ASSERT_NE(m, nullptr);
  // Being in the scene that is kept across loads is what lets the manager outlive the second menu
  // load below.
  EXPECT_EQ(m->gameObject()->scene(), w.world().dontDestroyOnLoadScene());
  EXPECT_EQ(m->initilizeSDKStatus, Status::Initilized);
  m->ShowBanner(BannerType::LargeBannerType, BannerPosition::Centered);
  ASSERT_EQ(Mediation::Shown().size(), 1u);
  // Centred on a fresh start means top left, and the offset of 150 checked below is the one that
  // goes with it.
  EXPECT_EQ(Mediation::Shown()[0].position, AdViewPosition::TopLeft);
  engine::GameObject* bg = m->transform()->Find("BannerBGParent/MRecBG")->gameObject();
  // Stricter than activeSelf: the background's parents in the shipped menu must be active too.
  EXPECT_TRUE(bg->activeInHierarchy());
  EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{150, 0}));

  // The menu is loaded a second time while the first manager lives on; Instance must still point
  // to that one.
  w.world().LoadSceneNow("MainMenu");
  w.StepSeconds(1);
  EXPECT_EQ(AdsManager_Mediation::Instance.get(), m) << "the first manager stays registered";
}

}  // namespace
