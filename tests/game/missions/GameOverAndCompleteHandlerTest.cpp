// The level's end: completion keys and points per mode and level, the detours a completion closes,
// the rate-us hold on the points, the end-of-level advert steps and their timing, the HUD hiding,
// and the two end screens keeping each other out.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ads_content/OnEnableShowAd.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// Counts the starts of the reward count-up.
class CountedEndHandler : public GameOverAndCompleteHandler {
 public:
  int countUps = 0;
  // Replaces the real count-up, so a test sees how often it was started without any of its effects
  // on the screen.
  void RewWithPremPassIncrement() override { ++countUps; }
};

// Records the advert requests with the level time they came at.
class WatchedAds : public AdsManager_Mediation {
 public:
  // The time is the level's own time at the request, which lets a test measure delays without
  // catching the exact frame.
  struct Request {
    std::string what;
    float at;
  };
  std::vector<Request> requests;
  bool failInterstitial = false;
  // Checks that the end screens ask for a normal time scale afterwards and pass no callback. With
  // failInterstitial set it throws before recording, so a failed request leaves no trace in the
  // list.
  void ShowInterstitial(float afterAdTimeScale, const std::function<void(bool)>& actionAfterAd) override {
    if (failInterstitial) throw std::runtime_error("the advert network failed");
    EXPECT_EQ(afterAdTimeScale, 1.0f);
    EXPECT_FALSE(actionAfterAd);
    requests.push_back({"interstitial", engine::Time::time});
  }
  void ShowBanner(BannerType banner, BannerPosition pos) override {
    EXPECT_EQ(banner, BannerType::LargeBannerType);
    EXPECT_EQ(pos, BannerPosition::Centered);
    requests.push_back({"banner", engine::Time::time});
  }
  void HideBanner(BannerType banner) override {
    EXPECT_EQ(banner, BannerType::LargeBannerType);
    requests.push_back({"hide banner", engine::Time::time});
  }
  // Each comparison adds 1 or 0, so the sum is the number of requests of that kind.
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& r : requests) n += r.what == what;
    return n;
  }
};

KESTREL_COMPONENT(CountedEndHandler, GameOverAndCompleteHandler) {}
KESTREL_COMPONENT(WatchedAds, AdsManager_Mediation) {}

enum class Mode { Soldier, Sniper, Tank, None };

const char* ModeName(Mode m) {
  switch (m) {
    case Mode::Soldier: return "soldier";
    case Mode::Sniper: return "sniper";
    case Mode::Tank: return "tank";
    case Mode::None: return "no mode";
  }
  return "";
}

// Writes all three flags each time, so at most one is 1 and nothing is left from an earlier mode.
// Mode::None sets all of them to 0.
void SetMode(Mode m, int level) {
  PlayerPrefs::SetInt("SoldierMode", m == Mode::Soldier);
  PlayerPrefs::SetInt("SniperMode", m == Mode::Sniper);
  PlayerPrefs::SetInt("TankMode", m == Mode::Tank);
  PlayerPrefs::SetInt("LevelSelected", level);
}

// A level scene's end screens as a level scene lays them out: the two panels (each with its
// advert hook, a backdrop image and its content at child 1) under one inactive root, the rate-us
// panel and the inner content on the complete panel, the end camera, the advert notices, the
// three reward lines, the HUD list, the HUD canvas of the level manager and the music.
class EndRig {
 public:
  // Everything the level's first frame reads is set before it runs.
  explicit EndRig(Mode mode = Mode::Soldier, int level = 5, std::function<void()> prefs = {}) {
    // The active scene is named 1, the name the Retry button has to load again.
    w.world().CreateScene("1");
    SetMode(mode, level);
    if (prefs) prefs();
    music = Obj("Music").With<engine::AudioSource>().Build();
    level_ = Obj("Level").With<ButtonScript>().With<CountedEndHandler>().Build();
    buttons = level_->GetComponent<ButtonScript>();
    // A null entry and an object without an audio source come before the real music, so a loop
    // that trips over either would never switch the music off.
    buttons->MusicObjs = {nullptr, Obj("Silent").Build(), music};
    handler = level_->GetComponent<CountedEndHandler>();

    // The root and both panels start inactive, so an advert hook first wakes when its end screen
    // is shown. The game-over hook is told apart by GameComplete = false. Content has to stay at
    // child 1, where the panel's ending looks for it.
    GameObject* root = Obj("EndCanvas").Inactive().Children({
        Obj("GameOver").Inactive().With<engine::Image>().With<OnEnableShowAd>([](OnEnableShowAd& h) { h.GameComplete = false; })
            .Children({Obj("Title"), Obj("Content").Inactive(), Obj("LoadingAdOver").Inactive()}),
        Obj("GameComplete").Inactive().With<engine::Image>().With<OnEnableShowAd>()
            .Children({Obj("Title"), Obj("Content").Inactive(), Obj("Inner"), Obj("RateUs"), Obj("LoadingAd").Inactive(),
                       Obj("Reward"), Obj("HeadShots"), Obj("Objective")}),
    }).Build();
    endRoot = root;
    gameOver = Find("GameOver");
    gameComplete = Find("GameComplete");
    handler->GameOver = gameOver;
    handler->GameComplete = gameComplete;
    handler->InnerGameComplete = Find("GameComplete/Inner");
    handler->RateUsPanel = Find("GameComplete/RateUs");
    // The button script and the handler share one panel, so a press on a rate-us button closes the
    // very panel the handler opened.
    buttons->RateUsPanel = handler->RateUsPanel;
    handler->LoadingAd = Find("GameComplete/LoadingAd");
    handler->LoadingAdOver = Find("GameOver/LoadingAdOver");
    for (const char* line : {"Reward", "HeadShots", "Objective"}) {
      // The lines start at scale zero, which makes the completion's change to full size visible to
      // the tests.
      Find(std::string("GameComplete/") + line)->transform()->SetLocalScale({0, 0, 0});
    }
    handler->RewardWithPremiumPassText = Find("GameComplete/Reward");
    handler->HeadShootText = Find("GameComplete/HeadShots");
    handler->ObjectiveText = Find("GameComplete/Objective");
    camera = Obj("EndCamera").Inactive().Build();
    handler->GameCompleteCamera = camera;
    handler->GameCompleteNextLoading = Obj("NextLoading").Inactive().Build();
    handler->GameOverNextLoading = Obj("OverLoading").Inactive().Build();

    hud = Obj("HUDCanvas").With<engine::CanvasGroup>().Build();
    // The manager stays inactive and is put into Instance by hand, as the tests need it only to
    // lead to the HUD canvas.
    GameObject* manager = Obj("Manager").Inactive().With<TempGameManager>().Build();
    TempGameManager::Instance = manager->GetComponent<TempGameManager>();
    TempGameManager::Instance->HUDCanvas = hud;
    waymark = Obj("Waymark Canvas").With<engine::Canvas>().Build();
    faded = Obj("Controls").With<engine::CanvasGroup>().Build();
    plain = Obj("Joystick").Build();
    // One entry of each kind the HUD list deals with: null, the marker canvas known by name, an
    // object with a canvas group, and a plain object.
    handler->ScenenodesWhichYouWantTo_Disable = {nullptr, waymark, faded, plain};
    // Starts low so that the end screens' return to full volume can be seen.
    engine::AudioListener::volume = 0.2f;
    // The rate-us choice is made in this frame, so preferences changed after the constructor come
    // too late for it.
    w.StepFrames(1);
  }

  // Under the end-screen root, inactive objects included.
  GameObject* Find(const std::string& path) const { return endRoot->transform()->Find(path)->gameObject(); }
  float Points() const { return PlayerPrefs::GetFloat("Points"); }
  float HudAlpha() const { return hud->GetComponent<engine::CanvasGroup>()->alpha(); }
  bool Shown(const engine::Ref<GameObject>& obj) const { return obj->activeInHierarchy(); }
  // Kept out of the constructor because some tests need a level with no advert manager. Until it
  // is called, ads is null and RequestAfter must not be used.
  void Ads() { ads = Obj("Ads").With<WatchedAds>().Build()->GetComponent<WatchedAds>(); }
  // Steps until the first request of that kind, at most `limit` seconds; its time after `from`.
  std::optional<float> RequestAfter(const std::string& what, float from, float limit) {
    // Looks at the list before each step, so a request already made is found at once and the world
    // stops right after the matching frame. The answer uses the recorded time, not the moment of
    // finding it, and is empty if the limit runs out.
    for (float t = 0; t < limit; t += w.dt()) {
      for (const auto& r : ads->requests)
        if (r.what == what) return r.at - from;
      w.StepFrames(1);
    }
    return std::nullopt;
  }

  // Declared before the world, so it is made first and destroyed last: preferences read or written
  // while the world is set up or torn down still go to memory.
  testing_support::MemoryPrefs prefsStore;
  testing_support::TestWorld w;
  GameObject* level_ = nullptr;
  GameObject* music = nullptr;
  GameObject* endRoot = nullptr;
  GameObject* gameOver = nullptr;
  GameObject* gameComplete = nullptr;
  GameObject* camera = nullptr;
  GameObject* hud = nullptr;
  GameObject* waymark = nullptr;
  GameObject* faded = nullptr;
  GameObject* plain = nullptr;
  ButtonScript* buttons = nullptr;
  CountedEndHandler* handler = nullptr;
  WatchedAds* ads = nullptr;
};

// Every preference write of a run, in order.
class PrefWrites {
 public:
  // The listener holds this object's address, so the recorder must stay in place until its
  // destructor removes the listener. Tests create it after the rig, which keeps the setup's own
  // writes out of the list.
  PrefWrites() {
    token_ = PlayerPrefs::AddWriteListener([this](const std::string& key, const nlohmann::json& value) {
      writes.emplace_back(key, value);
    });
  }
  ~PrefWrites() { PlayerPrefs::RemoveWriteListener(token_); }
  int Count(const std::string& key) const {
    int n = 0;
    for (const auto& [k, v] : writes) n += k == key;
    return n;
  }
  // Keeps the order and the repeats, so a test can check which key was written first and how
  // often.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : writes) keys.push_back(k);
    return keys;
  }
  std::vector<std::pair<std::string, nlohmann::json>> writes;

 private:
  int token_ = 0;
};

// ---- completion keys and points ----

struct CompletionCase {
  Mode mode;
  int level;
  const char* key;  // empty: no completion key
  float points;
};

// The rows sit on the limits. Soldier levels pay 350 up to 22 and 1000 from 23, and their keys end
// at 36, so level 37 pays without writing a key. Other modes pay 350, and a level without a key is
// still paid.
TEST(LevelComplete, WritesTheModesKeyAndPaysTheLevelsPointsOnceHoweverOftenItIsCalled) {
  const CompletionCase cases[] = {
      {Mode::Soldier, 1, "Level1Completed", 350},     {Mode::Soldier, 22, "Level22Completed", 350},
      {Mode::Soldier, 23, "Level23Completed", 1000},  {Mode::Soldier, 36, "Level36Completed", 1000},
      {Mode::Soldier, 37, "", 1000},                  {Mode::Soldier, 0, "", 350},
      {Mode::Sniper, 1, "SniperLevel1Completed", 350}, {Mode::Sniper, 12, "SniperLevel12Completed", 350},
      {Mode::Sniper, 14, "", 350},                    {Mode::Tank, 10, "TankLevel10Completed", 350},
      {Mode::Tank, 12, "", 350},                      {Mode::None, 5, "", 350},
  };
  for (const auto& c : cases) {
    for (int calls : {1, 3}) {
      SCOPED_TRACE(std::string(ModeName(c.mode)) + " level " + std::to_string(c.level) + ", calls " + std::to_string(calls));
      // Starting from 100 shows that the award is added to the points and does not replace them:
      // level 1 must end at 450, level 23 at 1100.
      EndRig rig(c.mode, c.level, [] { PlayerPrefs::SetFloat("Points", 100); });
      PrefWrites writes;
      for (int i = 0; i < calls; ++i) {
        rig.handler->GameCompleteFunc();
        // Puts the repeated calls into different frames, so the single payment cannot be down to
        // calls sharing one frame.
        rig.w.StepFrames(2);
      }
      // Long enough after the last call for the count-up, which starts 0.5 s after the award, and
      // for a wrong second one to show.
      rig.w.StepSeconds(0.6f);
      EXPECT_FLOAT_EQ(rig.Points(), 100 + c.points);
      EXPECT_EQ(writes.Count("Points"), 1);
      EXPECT_EQ(rig.handler->countUps, 1) << "one count-up, 0.5 s after the award";
      EXPECT_FALSE(rig.handler->OnlyOnce);
      std::vector<std::string> expected;
      // The points are written once, before the key, while the key is written on each call. Three
      // calls on soldier level 1 give Points and then Level1Completed three times.
      for (int i = 0; i < calls; ++i) {
        if (i == 0) expected.push_back("Points");
        if (*c.key) expected.push_back(c.key);
      }
      EXPECT_EQ(writes.Keys(), expected);
      if (*c.key) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
      }
    }
  }
}

TEST(LevelComplete, StopsTheMusicHidesTheHudAndShowsTheCompleteScreen) {
  EndRig rig;
  rig.handler->GameCompleteFunc();
  // The music's audio source is disabled, not its object, so the check reads the component.
  EXPECT_FALSE(rig.music->GetComponent<engine::AudioSource>()->enabled());
  for (const auto& line : {rig.handler->RewardWithPremiumPassText, rig.handler->HeadShootText, rig.handler->ObjectiveText})
    EXPECT_EQ(line->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(rig.waymark->activeSelf());
  EXPECT_TRUE(rig.camera->activeSelf());
  EXPECT_EQ(engine::AudioListener::volume, 1.0f);
  EXPECT_TRUE(rig.endRoot->activeSelf());
  EXPECT_TRUE(rig.gameComplete->activeInHierarchy());
  EXPECT_FALSE(rig.gameOver->activeSelf());
  EXPECT_EQ(rig.HudAlpha(), 1.0f) << "only game over fades the HUD canvas";
  EXPECT_TRUE(rig.w.Errors().empty());
}

// The button script is needed for a completion. Without it the handler must stop before its first
// write and must not mark the level as ended, which the game over at the end proves by still
// coming up.
TEST(LevelComplete, WithoutTheButtonScriptNothingAtAllIsDone) {
  EndRig rig;
  // Removed at once, not at the frame's end, so the call below already finds none. rig.buttons
  // must not be used after this.
  engine::DestroyImmediate(rig.buttons);
  PrefWrites writes;
  rig.handler->GameCompleteFunc();
  rig.w.StepSeconds(1);
  EXPECT_TRUE(writes.writes.empty());
  EXPECT_FALSE(rig.camera->activeSelf());
  EXPECT_FALSE(rig.endRoot->activeSelf());
  EXPECT_TRUE(rig.music->GetComponent<engine::AudioSource>()->enabled());
  EXPECT_TRUE(rig.w.Errors().empty()) << "a warning, and the caller goes on";
  rig.handler->GameOverFunc();
  EXPECT_TRUE(rig.gameOver->activeInHierarchy()) << "no complete screen came up to keep it out";
}

// ---- detours ----

struct DetourCase {
  const char* name;
  Mode mode;
  std::vector<std::string> open;  // detour keys set to 1 before the level ends
  const char* closed;             // the detour closed, without "_InProgress"; empty: none
};

// Each mode looks at one family of keys: soldier levels at T_, sniper levels at C_, tank levels at
// S_. The chain's own order decides, not the order of writing: with T_Level5 opened before
// T_Level3, level 3 is the one closed.
TEST(LevelComplete, ClosesTheFirstOpenDetourOfTheModesChainOnly) {
  const DetourCase cases[] = {
      {"soldier, two tank detours", Mode::Soldier, {"T_Level5Completed_InProgress", "T_Level3Completed_InProgress"}, "T_Level3Completed"},
      {"soldier, the last tank detour", Mode::Soldier, {"T_Level10Completed_InProgress"}, "T_Level10Completed"},
      {"soldier, only other families", Mode::Soldier, {"C_Level2Completed_InProgress", "S_Level1Completed_InProgress"}, ""},
      {"sniper, level 30 checkpoint", Mode::Sniper, {"C_Level30Completed_InProgress"}, "C_Level30Completed"},
      {"sniper, 20 is no checkpoint", Mode::Sniper, {"C_Level20Completed_InProgress", "C_Level30Completed_InProgress"}, "C_Level30Completed"},
      {"sniper, only 20", Mode::Sniper, {"C_Level20Completed_InProgress"}, ""},
      {"sniper, 18 before 29", Mode::Sniper, {"C_Level29Completed_InProgress", "C_Level18Completed_InProgress"}, "C_Level18Completed"},
      {"tank, sniper detour", Mode::Tank, {"S_Level10Completed_InProgress", "T_Level1Completed_InProgress"}, "S_Level10Completed"},
      {"tank, none of its own", Mode::Tank, {"C_Level2Completed_InProgress"}, ""},
      {"no mode", Mode::None, {"T_Level1Completed_InProgress", "C_Level2Completed_InProgress", "S_Level1Completed_InProgress"}, ""},
      {"nothing open", Mode::Soldier, {}, ""},
  };
  for (const auto& c : cases) {
    // Repeated calls must not work through the chain. With levels 3 and 5 open, three calls close
    // level 3 and leave level 5 at 1.
    for (int calls : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", calls " + std::to_string(calls));
      EndRig rig(c.mode, 5, [&c] {
        for (const auto& key : c.open) PlayerPrefs::SetInt(key, 1);
      });
      PrefWrites writes;
      for (int i = 0; i < calls; ++i) rig.handler->GameCompleteFunc();
      std::vector<std::pair<std::string, nlohmann::json>> detourWrites;
      // The underscore picks out the detour keys: T_Level3Completed matches, while the level's own
      // keys, such as Level5Completed or SniperLevel5Completed, do not and are checked elsewhere.
      for (const auto& [k, v] : writes.writes)
        if (k.find("_Level") != std::string::npos) detourWrites.emplace_back(k, v);
      if (*c.closed) {
        const std::string closed = c.closed;
        const std::vector<std::pair<std::string, nlohmann::json>> expected = {{closed, 1}, {closed + "_InProgress", 0}};
        EXPECT_EQ(detourWrites, expected) << "the plain key first, then the detour closes";
      } else {
        EXPECT_TRUE(detourWrites.empty());
      }
      // Each other detour that was open must still be open, including those of other families and
      // the later ones in the same chain.
      for (const auto& key : c.open)
        if (key != std::string(c.closed) + "_InProgress") {
          EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
        }
    }
  }
}

// Level 1's key exists but holds 0, so it is passed over. Level 2 holds 2 and is closed like a 1
// would be. ModesLogic is called directly, with no end screen involved.
TEST(LevelComplete, AnyNonzeroDetourValueCountsAsOpen) {
  EndRig rig(Mode::Soldier, 5, [] {
    PlayerPrefs::SetInt("T_Level1Completed_InProgress", 0);
    PlayerPrefs::SetInt("T_Level2Completed_InProgress", 2);
  });
  rig.handler->ModesLogic();
  EXPECT_EQ(PlayerPrefs::GetInt("T_Level2Completed"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("T_Level2Completed_InProgress"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("T_Level1Completed"));
}

// ---- rate us ----

struct RateUsCase {
  Mode mode;
  int level;
  bool rated;
  bool panel;
};

// Level 3 asks in soldier and tank mode but not in sniper mode. The odd levels from 7 to 15 ask in
// whichever mode is tried, even with none set, while 1, 5 and 17 do not. Once UserRateIt is 1, the
// panel stays away.
TEST(RateUs, HoldsThePointsOnItsLevelsUntilTheGameIsRated) {
  const RateUsCase cases[] = {
      {Mode::Soldier, 3, false, true},  {Mode::Tank, 3, false, true},     {Mode::Sniper, 3, false, false},
      {Mode::Soldier, 7, false, true},  {Mode::Sniper, 9, false, true},   {Mode::Tank, 11, false, true},
      {Mode::Sniper, 13, false, true},  {Mode::Soldier, 15, false, true}, {Mode::None, 7, false, true},
      {Mode::Soldier, 5, false, false}, {Mode::Soldier, 17, false, false}, {Mode::Soldier, 1, false, false},
      {Mode::Soldier, 7, true, false},  {Mode::Soldier, 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ModeName(c.mode)) + " level " + std::to_string(c.level) + (c.rated ? ", rated" : ""));
    EndRig rig(c.mode, c.level, [&c] {
      if (c.rated) PlayerPrefs::SetInt("UserRateIt", 1);
    });
    // These are read before the level is completed: the choice between the rate-us panel and the
    // inner content falls in the rig's first frame.
    EXPECT_EQ(rig.handler->RateUsPanelActive, c.panel);
    EXPECT_EQ(rig.handler->RateUsPanel->activeSelf(), c.panel);
    EXPECT_EQ(rig.handler->InnerGameComplete->activeSelf(), !c.panel);
    rig.handler->GameCompleteFunc();
    rig.w.StepSeconds(0.6f);
    // The panel holds back the points and their count-up together, but the complete screen itself
    // still comes up.
    EXPECT_FLOAT_EQ(rig.Points(), c.panel ? 0 : 350);
    EXPECT_EQ(rig.handler->countUps, c.panel ? 0 : 1);
    EXPECT_TRUE(rig.gameComplete->activeInHierarchy());
  }
}

// Both answers open the inner content, hide the banner and release the 350 points. They differ
// only in UserRateIt, which declining leaves at 0, so the player can be asked again on a later
// level.
TEST(RateUs, EitherButtonPaysTheHeldPointsOnce) {
  for (bool rate : {true, false}) {
    SCOPED_TRACE(rate ? "rated" : "declined");
    EndRig rig(Mode::Soldier, 7);
    rig.Ads();
    rig.handler->GameCompleteFunc();
    rig.w.StepFrames(1);
    EXPECT_FLOAT_EQ(rig.Points(), 0);
    if (rate) {
      rig.buttons->RateUsButton();
    } else {
      rig.buttons->No_RateUs();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("UserRateIt"), rate ? 1 : 0);
    EXPECT_TRUE(rig.handler->InnerGameComplete->activeSelf());
    EXPECT_FALSE(rig.handler->RateUsPanel->activeSelf());
    EXPECT_TRUE(rig.gameComplete->activeInHierarchy());
    EXPECT_EQ(rig.ads->Count("hide banner"), 1);
    // A second press, or a repeated completion, pays nothing more.
    rig.buttons->No_RateUs();
    rig.handler->GameCompleteFunc();
    // Waits past the 0.5 s delay of the count-up, so a second one started by the repeated press or
    // completion would be counted as well.
    rig.w.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig.Points(), 350);
    EXPECT_EQ(rig.handler->countUps, 1);
  }
}

// ---- advert steps ----

struct AdvertCase {
  Mode mode;
  int level;
  bool advert;
};

// Soldier level 1 and a level without a mode get no advert. Sniper and tank levels get one from
// level 1 on. In each case the notice appears first, so it alone does not tell that an advert will
// follow.
TEST(EndAdverts, TheCompleteScreenRequestsAnAdvertSevenTenthsOfASecondAfterItShows) {
  const AdvertCase cases[] = {
      {Mode::Soldier, 1, false}, {Mode::Soldier, 2, true}, {Mode::Soldier, 23, true},
      {Mode::Sniper, 1, true},   {Mode::Tank, 1, true},    {Mode::None, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ModeName(c.mode)) + " level " + std::to_string(c.level));
    EndRig rig(c.mode, c.level);
    rig.Ads();
    const float shown = engine::Time::time;
    rig.handler->GameCompleteFunc();
    rig.w.StepSeconds(0.3f);
    EXPECT_TRUE(rig.handler->LoadingAd->activeSelf()) << "the notice shows 0.2 s after the panel";
    // Starts looking 0.3 s after the screen was shown and goes on for up to 1 s more, well past
    // the 0.7 s mark. The result is still measured from the showing.
    const std::optional<float> at = rig.RequestAfter("interstitial", shown, 1.0f);
    if (c.advert) {
      ASSERT_TRUE(at.has_value());
      // The small allowance is for rounding in summed frame times. The upper limit leaves three
      // frames, since each wait can end only on a whole frame.
      EXPECT_GE(*at, 0.7f - 1e-4f);
      EXPECT_LE(*at, 0.7f + 3 * rig.w.dt());
      EXPECT_EQ(rig.ads->Count("interstitial"), 1);
      EXPECT_EQ(rig.ads->Count("banner"), 1);
      EXPECT_TRUE(rig.handler->LoadingAd->activeSelf());
      // The notice outlasts the request: it is still up right after it and must be gone 0.55 s
      // later.
      rig.w.StepSeconds(0.55f);
    } else {
      // The search has run its full second here, so the notice's going shows that its step ran and
      // merely skipped the advert.
      EXPECT_FALSE(at.has_value());
      EXPECT_TRUE(rig.ads->requests.empty());
    }
    EXPECT_FALSE(rig.handler->LoadingAd->activeSelf());
    EXPECT_TRUE(rig.w.Errors().empty());
  }
}

// With nobody to show an advert, the notice has no reason to linger: it is still there at 0.6 s
// and gone at 0.75 s, on either side of the 0.7 s step.
TEST(EndAdverts, WithoutAnAdvertManagerTheNoticeGoesWhenItsStepRuns) {
  EndRig rig(Mode::Soldier, 5);
  rig.handler->GameCompleteFunc();
  rig.w.StepSeconds(0.6f);
  EXPECT_TRUE(rig.handler->LoadingAd->activeSelf());
  rig.w.StepSeconds(0.15f);
  EXPECT_FALSE(rig.handler->LoadingAd->activeSelf());
  EXPECT_TRUE(rig.w.Errors().empty());
}

// The panel closes at 0.1 s, before the notice is due at 0.2 s. Its hook must then start nothing,
// even after the 1.5 s wait that covers the whole advert sequence.
TEST(EndAdverts, APanelClosedBeforeItsHookFiresStartsNoAdvert) {
  EndRig rig(Mode::Soldier, 5);
  rig.Ads();
  rig.handler->GameCompleteFunc();
  rig.w.StepSeconds(0.1f);
  rig.gameComplete->SetActive(false);
  rig.w.StepSeconds(1.5f);
  EXPECT_TRUE(rig.ads->requests.empty());
  EXPECT_FALSE(rig.handler->LoadingAd->activeSelf());
}

// The banner is asked for after the interstitial, so the exception leaves its count at 0. It must
// not reach the engine as an error or take the complete screen down.
TEST(EndAdverts, AFailingAdvertNetworkIsIgnored) {
  EndRig rig(Mode::Sniper, 4);
  rig.Ads();
  rig.ads->failInterstitial = true;
  rig.handler->GameCompleteFunc();
  rig.w.StepSeconds(1.5f);
  EXPECT_EQ(rig.ads->Count("banner"), 0);
  EXPECT_TRUE(rig.gameComplete->activeInHierarchy());
  EXPECT_TRUE(rig.w.Errors().empty());
}

TEST(EndAdverts, GameOverFadesTheHudAndItsAdvertKeepsItHidden) {
  for (bool withAds : {true, false}) {
    SCOPED_TRACE(withAds ? "advert manager" : "no advert manager");
    EndRig rig(Mode::Soldier, 1);  // the first level's no-advert rule is the complete screen's only
    if (withAds) rig.Ads();
    const float shown = engine::Time::time;
    rig.handler->GameOverFunc();
    EXPECT_EQ(rig.HudAlpha(), 0.0f);
    EXPECT_TRUE(rig.gameOver->activeInHierarchy());
    EXPECT_TRUE(rig.camera->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    rig.w.StepSeconds(0.3f);
    EXPECT_TRUE(rig.handler->LoadingAdOver->activeSelf());
    // The advert step comes 0.7 s after the panel: its banner or its overlay's end tells it ran.
    while (engine::Time::time - shown < 0.7f + 3 * rig.w.dt()) rig.w.StepFrames(1);
    EXPECT_EQ(rig.HudAlpha(), 0.0f) << "no HUD over the game-over screen";
    if (withAds) {
      // With a manager the notice stays for another while after the request. Without one it is
      // already gone when the step has run, so the extra 0.55 s is waited only here.
      EXPECT_EQ(rig.ads->Count("interstitial"), 1);
      EXPECT_EQ(rig.ads->Count("banner"), 1);
      EXPECT_TRUE(rig.handler->LoadingAdOver->activeSelf());
      rig.w.StepSeconds(0.55f);
    }
    EXPECT_FALSE(rig.handler->LoadingAdOver->activeSelf());
    EXPECT_EQ(rig.HudAlpha(), 0.0f);
    EXPECT_TRUE(rig.w.Errors().empty());
  }
}

// ---- one end per level ----

TEST(OneEnd, AGameOverAfterTheCompleteScreenChangesNothing) {
  EndRig rig;
  rig.Ads();
  rig.handler->GameCompleteFunc();
  // The game over comes in before the complete screen's advert is due at 0.7 s, so a second advert
  // sequence would show up as a second interstitial during the 2 s that follow.
  rig.w.StepSeconds(0.1f);
  rig.handler->GameOverFunc();
  rig.w.StepSeconds(2);
  EXPECT_FALSE(rig.gameOver->activeSelf());
  EXPECT_EQ(rig.HudAlpha(), 1.0f);
  EXPECT_TRUE(rig.gameComplete->activeInHierarchy());
  EXPECT_EQ(rig.ads->Count("interstitial"), 1) << "the complete screen's advert only";
  EXPECT_FALSE(rig.handler->LoadingAdOver->activeSelf());
}

// An open detour is set up so that a completion let through by mistake would have points, a level
// key and a detour to write. The recorder starts after the game over and must stay empty.
TEST(OneEnd, ACompletionAfterGameOverPaysAndWritesNothing) {
  EndRig rig(Mode::Soldier, 5, [] { PlayerPrefs::SetInt("T_Level2Completed_InProgress", 1); });
  rig.handler->GameOverFunc();
  rig.w.StepSeconds(2);
  PrefWrites writes;
  rig.handler->GameCompleteFunc();
  rig.w.StepSeconds(1);
  EXPECT_TRUE(writes.writes.empty());
  EXPECT_FALSE(rig.gameComplete->activeSelf());
  EXPECT_TRUE(rig.gameOver->activeInHierarchy());
  EXPECT_EQ(rig.handler->countUps, 0);
  // The music is switched off by a completion alone, so its still playing is further proof that
  // none of the completion's steps ran.
  EXPECT_TRUE(rig.music->GetComponent<engine::AudioSource>()->enabled());
}

// An end screen shuts out the other one but not itself. The panel and one HUD entry are put back
// by hand between the calls, since otherwise the second call would leave nothing to see. The inner
// block ends the first rig before the second sets up its own world and manager instance.
TEST(OneEnd, RepeatedCallsOfOneEntryRepeatItsSteps) {
  {
    EndRig rig;
    rig.handler->GameOverFunc();
    rig.gameOver->SetActive(false);
    rig.plain->SetActive(true);
    rig.handler->GameOverFunc();
    EXPECT_TRUE(rig.gameOver->activeSelf());
    EXPECT_FALSE(rig.plain->activeSelf());
  }
  EndRig rig;
  rig.handler->GameCompleteFunc();
  rig.gameComplete->SetActive(false);
  rig.plain->SetActive(true);
  rig.handler->GameCompleteFunc();
  EXPECT_TRUE(rig.gameComplete->activeSelf());
  EXPECT_FALSE(rig.plain->activeSelf());
}

// ---- the HUD list ----

TEST(HudList, EachKindOfEntryIsHiddenAndShownItsOwnWay) {
  EndRig rig;
  // Fits two kinds at once: it has the marker canvas's name and also a canvas group. The name has
  // to win, so the object goes inactive and its alpha stays at 1.
  GameObject* both = Obj("Waymark Canvas").With<engine::Canvas>().With<engine::CanvasGroup>().Build();
  GameObject* gone = Obj("Gone").Build();
  rig.handler->ScenenodesWhichYouWantTo_Disable = {nullptr, rig.waymark, gone, rig.faded, both, rig.plain};
  // Destroyed after it was put in the list, so the list holds an entry whose object is gone. Both
  // passes must step over it as they do over the null one.
  engine::DestroyImmediate(gone);
  rig.handler->DisableObj();
  EXPECT_FALSE(rig.waymark->GetComponent<engine::Canvas>()->enabled());
  EXPECT_FALSE(rig.waymark->activeSelf());
  EXPECT_EQ(rig.faded->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_TRUE(rig.faded->activeSelf()) << "a faded group stays active";
  EXPECT_FALSE(both->activeSelf()) << "the marker canvas goes by its name first";
  EXPECT_EQ(both->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_FALSE(rig.plain->activeSelf());

  // Undoes each kind the way it was hidden: the marker's canvas and object come back on, the group
  // returns to full alpha and the plain object becomes active.
  rig.handler->EnableObj();
  EXPECT_TRUE(rig.waymark->GetComponent<engine::Canvas>()->enabled());
  EXPECT_TRUE(rig.waymark->activeSelf());
  EXPECT_EQ(rig.faded->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_TRUE(both->activeSelf());
  EXPECT_TRUE(rig.plain->activeSelf());
  EXPECT_TRUE(rig.w.Errors().empty());
}

// ---- panel endings and end-screen buttons ----

TEST(EndPanels, ThePanelsOpeningEndsWithItsContent) {
  EndRig rig;
  rig.handler->GameCompleteFunc();
  // Both endings are called directly, without waiting for an opening animation. The game-over
  // panel is not even on screen at this point and must end the same way.
  rig.handler->CompletePanel();
  rig.handler->OverPanel();
  // The backdrop image is removed as the frame is stepped, so it is looked for only afterwards.
  rig.w.StepFrames(1);
  for (GameObject* panel : {rig.gameComplete, rig.gameOver}) {
    EXPECT_EQ(panel->GetComponent<engine::Image>(), nullptr) << panel->GetName();
    EXPECT_TRUE(panel->transform()->GetChild(1)->gameObject()->activeSelf()) << panel->GetName();
  }
  rig.handler->CompleteMethod(1, "any");
  EXPECT_TRUE(rig.w.Errors().empty());
}

// One press and what it must leave behind: the scene loaded, the menu panel asked for, the
// selected level and whether the next-level notice shows.
struct ButtonCase {
  const char* button;
  Mode mode;
  int level;
  const char* scene;
  int panelNumber;  // -1: not written
  int levelAfter;
  bool nextLoading;
};

// Next goes straight on only from soldier level 1, to scene 3 with level 2 selected. From soldier
// level 2 and tank level 1 it leads to the main menu with panel 4, and the selected level stays as
// it was.
TEST(EndButtons, LeaveTheLevelForTheirScene) {
  const ButtonCase cases[] = {
      {"Retry", Mode::Soldier, 5, "1", -1, 5, false},
      {"MainMenu", Mode::Sniper, 4, "MainMenu", 0, 4, false},
      {"NextButton", Mode::Soldier, 1, "3", -1, 2, true},
      {"NextButton", Mode::Soldier, 2, "MainMenu", 4, 2, true},
      {"NextButton", Mode::Tank, 1, "MainMenu", 4, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + ", " + ModeName(c.mode) + " level " + std::to_string(c.level));
    EndRig rig(c.mode, c.level);
    // Empty scenes are enough, as only the name of the loaded one is checked. They are written and
    // listed before a button is pressed so that the load can find them.
    for (const char* name : {"1", "3", "MainMenu"}) rig.w.WriteScene(name, R"({ "objects": [] })");
    rig.w.WriteBuildList({"1", "3", "MainMenu"});
    rig.Ads();
    GameObject* dog = Obj("Dog").Build();
    GameObject* hudButtons = Obj("HUD").Inactive().With<ButtonController>().Build();
    ButtonController::Instance = hudButtons->GetComponent<ButtonController>();
    ButtonController::Instance->Dog = dog;
    // Both objects are destroyed along the way, so tracked references are kept to ask afterwards
    // whether they are gone.
    engine::Ref<GameObject> dogRef = dog;
    engine::Ref<GameObject> endRoot = rig.endRoot;
    rig.buttons->LoadingPanel = Obj("Loading").Inactive().Build();
    // Fades the HUD first, so that Retry's return of its alpha to 1 is a real change.
    rig.handler->GameOverFunc();
    // A slowed level, so that Retry and MainMenu can be seen to set the time scale back to 1.
    engine::Time::timeScale = 0.5f;
    const std::string button = c.button;
    if (button == "Retry") rig.buttons->Retry();
    if (button == "MainMenu") rig.buttons->MainMenu();
    if (button == "NextButton") rig.buttons->NextButton();
    EXPECT_EQ(rig.ads->Count("hide banner"), button == "NextButton" ? 2 : 1) << "next hides it again after the load starts";
    EXPECT_TRUE(rig.handler->GameOverNextLoading->activeSelf());
    EXPECT_EQ(rig.handler->GameCompleteNextLoading->activeSelf(), c.nextLoading);
    if (button == "Retry") {
      EXPECT_EQ(rig.HudAlpha(), 1.0f);
      EXPECT_TRUE(rig.buttons->LoadingPanel->activeSelf());
      // One frame lets the dog's destruction take effect. It is checked here, before the load
      // finishes, because the reload would remove the dog anyway.
      rig.w.StepFrames(1);
      EXPECT_FALSE(dogRef) << "the dog goes before the reload";
    }
    if (button != "NextButton") {
      EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
    // The default of -1 tells a key that was never written from the 0 that MainMenu writes.
    EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber", -1), c.panelNumber);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), c.levelAfter);
    // Back to normal speed for the load and for later tests, since the scale is global and Next is
    // not required to reset it.
    engine::Time::timeScale = 1;
    rig.w.StepFrames(6);  // loads take a few frames
    // Stops the test if no scene is active, as the next line reads the scene's name through the
    // pointer.
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.scene);
    // For Retry the scene is named 1 before and after, so only the loss of the old end screens
    // proves that it was really loaded again.
    EXPECT_FALSE(endRoot) << "the level scene is gone";
  }
}

}  // namespace
}  // namespace game
