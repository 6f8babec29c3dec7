// The main menu's loading bar on a controlled clock: its stages, pauses and speeds, the level
// list it prepares, the download start or the offline path, and the hand-over when full.
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/frontend/DisableLoadingPanel.h"
#include "game/frontend/LoadingBar.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "CanvasPanelHandlerRig.h"

namespace {

using engine::GameObject;
using game::LoadingBar;

// The world is built with the bar's object switched off. A test adds its own holders or fields,
// calls Begin() to wake the bar, then runs frames. The raw pointers refer to objects of the scene
// in `w`, so they are only good while that world lives.
class LoadingBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("MainMenu");
    // Reachability is static device state that LoadingBarEnd changes to NotReachable, so it is set
    // again for each test.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    menuPanel = GameObject::Create("MainMenu");
    // Starts hidden, so a test that finds it active knows the hand-over switched it on.
    menuPanel->SetActive(false);
    loadingPanel = menu_rig::MakePanel("LoadingPanel");
    loadingPanel->GetComponent<game::FadeCanvas>()->LoadingToMenu = true;
    loadingPanel->GetComponent<game::FadeCanvas>()->MainMenu = menuPanel;
    // The bar gets no reference to the loading panel here. Keep the nesting of panel, frame and
    // bar, which the scene content test at the end uses too.
    GameObject* frame = GameObject::Create("BarFrame");
    frame->transform()->SetParent(loadingPanel->transform(), false);
    barObj = GameObject::Create("Bar");
    barObj->transform()->SetParent(frame->transform(), false);
    barObj->SetActive(false);  // wired before it wakes, as a scene load does
    image = barObj->AddComponent<engine::Image>();
    bar = barObj->AddComponent<LoadingBar>();
    bar->loadingbar = image;
    // At the fixture's 0.01 s step this adds 0.005 to the fill in a frame, so the first 0.2 takes
    // about 40 frames.
    bar->speed = 0.5f;
  }
  // Wiring has to be finished before this call. The start-up work, such as emptying the bar,
  // happens inside it and needs no frame.
  void Begin() { barObj->SetActive(true); }
  // Steps until the bar is full (and one frame more), at most `seconds`.
  void RunUntilFull(float seconds = 20) {
    // The fill is read before each step, so the last frame run is the one that filled the bar. A
    // test that needs the hand-over steps once more itself. Running out of time is not reported
    // here, so callers check the fill or its effects.
    for (float t = 0; t < seconds && image->fillAmount() < 1; t += w.dt()) w.StepFrames(1);
  }
  // The pause lengths checked below are counted in frames of this step, so changing it changes the
  // expected counts.
  testing_support::TestWorld w{0.01f};
  testing_support::MemoryPrefs prefs;
  GameObject* menuPanel = nullptr;
  GameObject* loadingPanel = nullptr;
  GameObject* barObj = nullptr;
  engine::Image* image = nullptr;
  LoadingBar* bar = nullptr;
};

// Records fill and speed after every frame, then reduces that trace to two lists: the speeds in
// order and the lengths of the standstills.
TEST_F(LoadingBarTest, FillsInStagesWithTheirPausesAndSpeeds) {
  // A leftover fill, so that the zero after Begin() can only come from the bar's own reset.
  image->SetFillAmount(0.7f);
  Begin();
  EXPECT_EQ(image->fillAmount(), 0.0f) << "the bar starts empty";

  struct Sample {
    float fill, speed;
  };
  std::vector<Sample> trace;
  for (int i = 0; i < 2000 && image->fillAmount() < 1; ++i) {
    w.StepFrames(1);
    trace.push_back({image->fillAmount(), bar->speed});
  }
  // Must hold before the trace is evaluated: a run cut off at 2000 frames would give incomplete
  // speeds and pauses.
  ASSERT_EQ(image->fillAmount(), 1.0f);

  // The speeds in the order they were taken, and the frames the fill stood still.
  std::vector<float> speeds{trace.front().speed};
  // A standstill is noted when the fill grows again. None can be lost at the end, because the last
  // sample is the growth that reached 1.
  std::vector<int> holds;
  int still = 0;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].speed != speeds.back()) speeds.push_back(trace[i].speed);
    // Compares neighbours, so fills of 0.2, 0.2, 0.2, 0.2015 count two still frames and then store
    // a 2.
    if (trace[i].fill == trace[i - 1].fill) {
      ++still;
    } else if (still > 0) {
      holds.push_back(still);
      still = 0;
    }
  }
  // The first speed is the one the fixture set; the other four are taken on by the bar itself, one
  // per stage. The comparison is exact, so it also fails on an extra or repeated change.
  EXPECT_EQ(speeds, (std::vector<float>{0.5f, 0.15f, 0.1f, 0.2f, 0.25f}));
  // Pauses of 0.2, 0.15, 0.25 and 0.01 s at 0.01 s a frame (the pass after a pause grows again).
  ASSERT_EQ(holds.size(), 4u);
  // 0.2 s at 0.01 s a frame is 20 frames. One frame either way is allowed for where the pause
  // begins and ends within the count.
  EXPECT_NEAR(holds[0], 20, 1);
  EXPECT_NEAR(holds[1], 15, 1);
  EXPECT_NEAR(holds[2], 25, 1);
  // A pause of 0.01 s is about one frame. The size check above already proves that at least one
  // still frame was seen.
  EXPECT_LE(holds[3], 2);
  // A flag goes false when its stage has run, so four false flags mean that no stage was skipped.
  EXPECT_FALSE(bar->OnlyOnce || bar->OnlyOnce1 || bar->OnlyOnce2 || bar->OnlyOnce3);
  // Each stage's speed is the fill rate that follows it.
  for (std::size_t i = 1; i < trace.size(); ++i) {
    const float grown = trace[i].fill - trace[i - 1].fill;
    // Leaves out the frames where growth and speed need not match: standstills, the last frame,
    // which is cut off at 1, and frames on which the speed changed. At speed 0.15 a frame should
    // add 0.0015.
    if (grown > 0 && trace[i].fill < 1 && trace[i].speed == trace[i - 1].speed) {
      EXPECT_NEAR(grown, trace[i].speed * w.dt(), 1e-4) << "frame " << i;
    }
  }
}

TEST_F(LoadingBarTest, AStageWhoseWindowIsJumpedInOneFrameIsSkipped) {
  w.SetDeltaTime(0.1f);
  bar->speed = 3.5f;  // 0 -> 0.35: the first window (0.2 to 0.3) is never hit
  Begin();
  w.StepFrames(1);
  EXPECT_NEAR(image->fillAmount(), 0.35f, 1e-5);
  RunUntilFull();
  // Still true because its stage did not run. The full bar below shows that a skipped stage does
  // not hold up the rest.
  EXPECT_TRUE(bar->OnlyOnce);
  EXPECT_EQ(image->fillAmount(), 1.0f);
}

// The variable names are one step off the object names: `viewport` holds "Scroll", `content` holds
// "Viewport" and `entries` holds "Content". The level entries sit under "Content", four levels
// below the list panel.
TEST_F(LoadingBarTest, PreparesTheAnalyticsObjectAndALevelListOnTheWay) {
  GameObject* analytics = GameObject::Create("Analytics");
  analytics->SetActive(false);
  GameObject* list = menu_rig::MakePanel("LevelSelection");
  list->SetActive(false);
  GameObject* viewport = GameObject::Create("Scroll");
  viewport->transform()->SetParent(list->transform(), false);
  GameObject* content = GameObject::Create("Viewport");
  content->transform()->SetParent(viewport->transform(), false);
  GameObject* entries = GameObject::Create("Content");
  entries->transform()->SetParent(content->transform(), false);
  std::vector<GameObject*> levels;
  for (int i = 0; i < 3; ++i) {
    GameObject* e = GameObject::Create("Level" + std::to_string(i));
    e->transform()->SetParent(entries->transform(), false);
    e->SetActive(false);
    levels.push_back(e);
  }
  bar->AnalyticsManagerObj = analytics;
  bar->LevelSelectionLackProblemFix = list;
  Begin();
  RunUntilFull();
  EXPECT_TRUE(analytics->activeSelf());
  EXPECT_TRUE(list->activeSelf());
  // The list is switched on but kept invisible and deaf to taps: zero alpha, no raycaster and no
  // running fade.
  EXPECT_EQ(menu_rig::AlphaOf(list), 0.0f);
  EXPECT_FALSE(list->GetComponent<engine::GraphicRaycaster>()->enabled());
  EXPECT_FALSE(menu_rig::FadeOf(list)->enabled());
  for (GameObject* e : levels) EXPECT_TRUE(e->activeSelf()) << e->GetName();
}

TEST_F(LoadingBarTest, HandsTheLoadingPanelToTheMainMenuTheFrameAfterItIsFull) {
  Begin();
  RunUntilFull();
  ASSERT_EQ(image->fillAmount(), 1.0f);
  auto* fade = menu_rig::FadeOf(loadingPanel);
  // The frame that fills the bar only raises this flag. Both panels change over on the following
  // step, so the order of these checks matters.
  EXPECT_TRUE(fade->StartFadeIn);
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_FALSE(menuPanel->activeSelf());
  w.StepFrames(1);
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_TRUE(menuPanel->activeSelf());
}

// The cases are filled in by position, so the order of the members counts: three inputs after the
// name, then three expected results.
struct HolderCase {
  const char* name;
  bool online;
  bool persistentHolder;
  bool menuHolder;
  bool downloadStarts;
  bool partsShown;
  bool indicatorShown;
};

// Googletest finds this through the namespace of HolderCase and prints the name in messages
// instead of the raw bytes.
void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

class LoadingBarEnd : public LoadingBarTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(LoadingBarEnd, StartsTheDownloadOrTakesTheOfflinePathAndAlwaysHandsOver) {
  const HolderCase& c = GetParam();
  engine::Device::SetInternetReachability(c.online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                   : engine::NetworkReachability::NotReachable);
  // Present in every case, so a StartTheProcess that stays false means nobody asked for the
  // download, not that there was no loader.
  auto* loader = GameObject::Create("Loader")->AddComponent<game::AssetBundleSceneLoader>();
  if (c.persistentHolder) GameObject::Create("Holder")->AddComponent<game::LoadAddressables>();
  // Starts hidden, and only the menu holder lists it. Without that holder nothing reaches it and
  // it stays hidden.
  GameObject* part = GameObject::Create("SoldierBody");
  part->SetActive(false);
  // Starts shown, so an expected true means it was left alone. Only the offline case with both
  // holders expects it to be switched off.
  GameObject* indicator = GameObject::Create("Downloading");
  if (c.menuHolder) {
    auto* holder = GameObject::Create("MenuHolder")->AddComponent<game::LoadAddressables_Ref>();
    holder->SoldierModelParts.emplace_back(part);
    holder->DownloadingMainMenuObj = indicator;
  }
  Begin();
  RunUntilFull();
  w.StepFrames(1);
  EXPECT_EQ(loader->StartTheProcess, c.downloadStarts);
  EXPECT_EQ(part->activeSelf(), c.partsShown);
  EXPECT_EQ(indicator->activeSelf(), c.indicatorShown);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  EXPECT_TRUE(menuPanel->activeSelf());
  EXPECT_FALSE(loadingPanel->activeSelf());
}

// The row "offline" reads: not online, both holders there, no download, parts shown, indicator
// hidden. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Holders, LoadingBarEnd,
    ::testing::Values(HolderCase{"online", true, true, true, true, true, true},
                      HolderCase{"offline", false, true, true, false, true, false},
                      HolderCase{"noPersistentHolder", true, false, true, false, false, true},
                      // The menu holder may be missing: the bar still hands over.
                      HolderCase{"onlineNoMenuHolder", true, true, false, true, false, true},
                      HolderCase{"offlineNoMenuHolder", false, true, false, false, false, true}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.name); });

TEST(DisableLoadingPanelTest, RestoresTheTimeScaleAndSwapsTheLoadingPanelForTheMenu) {
  testing_support::TestWorld w;
  w.world().CreateScene("MainMenu");
  GameObject* menu = GameObject::Create("MainMenu");
  menu->SetActive(false);
  GameObject* panel = GameObject::Create("LoadingPanel");
  GameObject* child = GameObject::Create("Helper");
  child->transform()->SetParent(panel->transform(), false);
  // The helper sits on a child and is told only about the menu. The panel it switches off is its
  // parent.
  auto* helper = child->AddComponent<game::DisableLoadingPanel>();
  helper->MainMenu = menu;
  // Set after the helper exists, so the restored value must come from the frame step. That step
  // has to do its work even though game time stands still.
  engine::Time::timeScale = 0;
  w.StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  helper->DisableLoadingPanelFunc();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

namespace {

// The loading panel, bar and handler written as scene content, loaded and run by the engine.
TEST(LoadingBarScene, AMenuSceneFromContentGoesFromTheLoadingPanelToTheMainMenu) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.WriteBuildList({"MainMenu"});
  // References are object ids. The bar's `loadingbar` points at its own object 12, which also
  // carries the Image. The saved fill of 0.5 is there to be reset, and both panels are saved as
  // active.
  w.WriteScene("MainMenu", R"({ "objects": [
    { "id": 1, "name": "Canvas", "children": [
      { "id": 10, "name": "LoadingPanel", "components": [
          { "type": "CanvasGroup" }, { "type": "GraphicRaycaster" },
          { "type": "FadeCanvas", "fields": { "time": 0.2, "Speed": 1, "LoadingToMenu": true, "MainMenu": { "ref": 20 } } } ],
        "children": [ { "id": 11, "name": "Frame", "children": [
          { "id": 12, "name": "Bar", "components": [
              { "type": "Image", "fields": { "fillAmount": 0.5 } },
              { "type": "LoadingBar", "fields": { "loadingbar": { "ref": 12 }, "speed": 2 } } ] } ] } ] },
      { "id": 20, "name": "MainMenu", "components": [
          { "type": "CanvasGroup" }, { "type": "GraphicRaycaster" }, { "type": "FadeCanvas" } ] },
      { "id": 30, "name": "ModeSelection", "components": [ { "type": "CanvasGroup" }, { "type": "FadeCanvas" } ] },
      { "id": 40, "name": "LevelSelection", "components": [ { "type": "CanvasGroup" }, { "type": "FadeCanvas" } ] },
      { "id": 50, "name": "WeaponSelection", "components": [ { "type": "CanvasGroup" }, { "type": "FadeCanvas" } ] } ] },
    { "id": 2, "name": "Menu", "components": [
        { "type": "CanvasPanelHandler", "fields": {
            "LoadingPanel": { "ref": 10 }, "MainMenuPanel": { "ref": 20 }, "ModeSelection": { "ref": 30 },
            "LevelSelections": { "ref": 40 }, "WeaponSelection": { "ref": 50 },
            "PrivacyPolicyURL": "https://example.org/privacy" } } ] } ] })");
  // Stored before the load, so that start-up code reading these keys finds them.
  engine::PlayerPrefs::SetInt("PanelNumber", 0);
  engine::PlayerPrefs::SetInt("FirstTime", 1);
  w.world().LoadSceneNow("MainMenu");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  GameObject* loading = canvas->transform()->Find("LoadingPanel")->gameObject();
  // Searched through the canvas because the scene holds two things called MainMenu, the scene
  // itself and this panel, and the panel is already off by now.
  GameObject* menu = canvas->transform()->Find("MainMenu")->gameObject();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(loading->transform()->Find("Frame/Bar")->gameObject()->GetComponent<engine::Image>()->fillAmount(), 0.0f);
  // Long enough for the stages and pauses, the hand-over and the menu's own fade to full alpha.
  w.StepSeconds(10);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(menu_rig::AlphaOf(menu), 1.0f);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
