// The content download in the shipped main menu, from the bundle the build makes, served by a
// local server: the reset of levels 21 to 31 at every loader creation (and their return once the
// download is recorded), the automatic download placing the arm models in the showcase, the weapon
// prompt starting one download per Yes, the offline prompt, and a bundle that fails verification
// giving the panels back without being used.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/net/BundleDownload.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"
#include "support/BundleServer.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Showcase = Button_Which_Show_Weapon_OneByOne;

// Drives the shipped main menu against a local bundle server and judges it by stored preferences,
// panel and button state, and the requests the server received. OpenMenu writes the preferences
// and loads the menu. Tests then reach its objects through the singletons of the loader and the
// two panel classes. A download moves on with both real time and frames, so tests wait with
// StepUntil instead of stepping a fixed number of frames. The loader outlives the menu scene, so
// tests that open the menu twice work with the same loader and must put its state back themselves.
class BundleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The address is set before a menu loads, because the menu can start a download by itself.
    engine::BundleSource::SetAddress(server_.address());
    engine::Caching::SetCacheRoot(prefs_.dir() / "bundles");
    engine::Caching::SetFrameWait(20);
  }

  // Frames until `done` holds, at most ten seconds of real time.
  bool StepUntil(const std::function<bool()>& done) {
    // The server answers in real time, so the limit is on the wall clock and not on frames. The
    // condition is tested before the first step: if it already holds, no frame runs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      w_.StepFrames(1);
    }
    return true;
  }
  void OpenMenu(int panelNumber) {
    // Written before the load so the menu finds them when it starts. Panel 0 leads through the
    // loading bar that starts a download; the tests that start one themselves pass 1.
    PlayerPrefs::SetInt("PanelNumber", panelNumber);
    PlayerPrefs::SetInt("FirstTime", 1);
    w_.world().LoadSceneNow("MainMenu");
    w_.StepFrames(2);
    // A failed ASSERT returns from the function it stands in, so this helper has to stay void.
    ASSERT_TRUE(AssetBundleSceneLoader::Instance);
    ASSERT_TRUE(LoadAddressables::Instance2);
    ASSERT_TRUE(LoadAddressables_Ref::Instance);
  }
  // Stands for the number of downloads started, since a download asks for the manifest once.
  std::size_t ManifestRequests() const {
    std::size_t n = 0;
    for (const auto& r : server_.requests()) n += r.path == "manifest.json";
    return n;
  }
  // Looks the showcase up through the singleton on each call and checks nothing for null, so
  // OpenMenu must have succeeded first.
  static Showcase& Primary() {
    return *LoadAddressables::Instance2->PrimaryWeapon_SelectButtonScript->GetComponent<Showcase>();
  }
  static Showcase& Pistols() {
    return *LoadAddressables::Instance2->SecondaryWeapon_SelectButtonScript->GetComponent<Showcase>();
  }
  // Reads only the button's own flag. A button on an inactive object can still be interactable, so
  // tests check activeSelf separately.
  static bool Interactable(const engine::Ref<engine::GameObject>& obj) {
    return obj->GetComponent<engine::Button>()->interactable;
  }

  // Members are destroyed in reverse order: the server goes first and the world last.
  testing_support::TestWorld w_;
  testing_support::TempPrefs prefs_;
  // Serves the bundle directory of the build tree, so the bundle has to be built before these
  // tests run.
  testing_support::BundleServer server_{fs::path(KESTREL_BINARY_DIR) / "bundle"};
};

TEST_F(BundleMenuTest, EveryLoaderCreationLocksLevels22OnUntilADownloadIsRecordedWhichGivesTheirProgressBack) {
  struct Case {
    const char* what;
    int downloaded;  // "AssetBundleDownloaded" before the menu loads
    bool reset;
  };
  for (const Case& c : {Case{"no download yet", 0, true}, Case{"a recorded download", 1, false}}) {
    SCOPED_TRACE(c.what);
    // Without this, the PreviousVersion_ marks of the first case would still be there in the
    // second and fail its expected 0.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("AssetBundleDownloaded", c.downloaded);
    // 21 and 31 are the ends of the reset range and 22 lies inside it; 20 is just below and must
    // keep its 1.
    for (int n : {20, 21, 22, 31}) PlayerPrefs::SetInt("Level" + std::to_string(n) + "Completed", 1);
    OpenMenu(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level20Completed"), 1) << "levels before 21 are never touched";
    for (int n : {21, 22, 31}) {
      // A reset moves the completion: Level21Completed goes from 1 to 0 and
      // PreviousVersion_Level21Completed from 0 to 1. With a recorded download both keep the
      // values they had, 1 and 0.
      EXPECT_EQ(PlayerPrefs::GetInt("Level" + std::to_string(n) + "Completed"), c.reset ? 0 : 1) << n;
      EXPECT_EQ(PlayerPrefs::GetInt("PreviousVersion_Level" + std::to_string(n) + "Completed"), c.reset ? 1 : 0) << n;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("AddressablesWeaponActiveFirst"), c.reset ? 1 : 0);
  }

  // The copy the next menu brings removes itself, but resets again what was completed meanwhile.
  PlayerPrefs::DeleteAll();
  OpenMenu(1);
  // The address is kept so the check after the second load can tell the surviving loader from a
  // new one.
  AssetBundleSceneLoader* first = AssetBundleSceneLoader::Instance.get();
  PlayerPrefs::SetInt("Level21Completed", 1);
  w_.world().LoadSceneNow("MainMenu");
  w_.StepFrames(2);
  EXPECT_EQ(AssetBundleSceneLoader::Instance.get(), first);
  EXPECT_EQ(PlayerPrefs::GetInt("Level21Completed"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PreviousVersion_Level21Completed"), 1);

  // The first recorded download hands the noted completions back.
  first->StartDownloading();
  // The wait ends with the frame that sets downloaded, and no frame is stepped after it, so the
  // preferences below must be written by the end of that same frame.
  ASSERT_TRUE(StepUntil([first] { return first->downloaded == 1; }));
  EXPECT_EQ(PlayerPrefs::GetInt("Level21Completed"), 1);
  // Level 22 was not completed since the preferences were cleared, so handing completions back
  // must leave it at 0.
  EXPECT_EQ(PlayerPrefs::GetInt("Level22Completed"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("AssetBundleDownloaded"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Level_Downloaded"), 1);
}

TEST_F(BundleMenuTest, TheAutomaticDownloadPlacesTheArmModelsInTheSoldiersHandsOnce) {
  OpenMenu(0);  // the loading bar starts the download when it is full
  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  ASSERT_TRUE(StepUntil([loader] { return loader->downloaded == 1; })) << "the download never completed";
  EXPECT_TRUE(loader->bundle);
  LoadAddressables& holder = *LoadAddressables::Instance2;
  LoadAddressables_Ref& menu = *LoadAddressables_Ref::Instance;
  EXPECT_FALSE(menu.DownloadingMainMenuObj->activeSelf());

  struct Row {
    bool pistol;
    int slot;
    const char* part;
    engine::Vector3 position;
    float scale;
  };
  // Slots are indexes into WeaponInHand of the rifle or the pistol showcase. The seven rifle rows,
  // slots 4 to 10, are the same seven that the count of filled slots expects further down.
  const Row rows[] = {{false, 4, "Trench Gun Part 5", {1.354f, -1.881f, -0.04f}, 4.188196f},
                      {false, 5, "Sten Part 5", {1.230821f, -1.878651f, -0.07949786f}, 4.436556f},
                      {false, 6, "PPSH Part 3", {1.163807f, -1.819441f, 0.01284585f}, 2.857955f},
                      {false, 7, "STG 44 Part 5", {1.388f, -1.999f, 0.091f}, 3.004685f},
                      {false, 8, "Bar Part 0", {1.329f, -1.897f, -0.136f}, 4.188196f},
                      {false, 9, "FG 42 Part 0", {1.396f, -1.964f, 0.053f}, 4.188196f},
                      {false, 10, "MG 42 Part 3", {1.454f, -1.963f, -0.003f}, 4.188196f},
                      {true, 2, "Luger Part 3", {-0.197f, 0.684f, 0.239f}, 5.330179f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.part);
    Showcase& showcase = r.pistol ? Pistols() : Primary();
    // The index below is unchecked, so the range has to be asserted first.
    ASSERT_LT(r.slot, static_cast<int>(showcase.WeaponInHand.size()));
    engine::GameObject* model = showcase.WeaponInHand[r.slot].get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), r.part);
    EXPECT_EQ(model->transform()->parent(), (r.pistol ? holder.Hand_SecondaryWeapon : holder.Hand_PrimaryWeapon).get());
    // The expected numbers are relative to the hand, hence the local position. Scale is compared
    // on x only.
    const engine::Vector3 p = model->transform()->localPosition();
    EXPECT_NEAR(p.x, r.position.x, 1e-4f);
    EXPECT_NEAR(p.y, r.position.y, 1e-4f);
    EXPECT_NEAR(p.z, r.position.z, 1e-4f);
    EXPECT_NEAR(model->transform()->localScale().x, r.scale, 1e-4f);
  }
  ASSERT_TRUE(Pistols().WeaponInHand.at(1)) << "the dual colts take the free pistol slot";
  engine::GameObject* ppsh = Primary().WeaponInHand.at(6).get();
  EXPECT_EQ(ppsh->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->material()->shaderName(),
            "MatCap/Vertex/Textured Multiply");
  for (const auto& [download, acquire] :
       {std::pair{holder.Sten_DownloadButton, holder.Sten_AcquireButton},
        std::pair{holder.DualColt_DownloadButton, holder.DualColt_AcquireButton}}) {
    // Hidden and locked are separate states: the download button is inactive here, yet its
    // interactable flag must be back on.
    EXPECT_FALSE(download->activeSelf());
    EXPECT_TRUE(acquire->activeSelf());
    EXPECT_TRUE(Interactable(download)) << "the automatic start gives its buttons back";
  }

  // The hand holds the shop's own weapon models as well: count the filled slots.
  int placed = 0;
  for (const auto& slot : Primary().WeaponInHand) placed += slot ? 1 : 0;
  EXPECT_EQ(placed, 7);
  // Taken before the second placement. A model placed again would be parented to the hand and
  // raise the count.
  const int inHand = holder.Hand_PrimaryWeapon->childCount();
  menu.LoadDownloadedWeaponsAndGuns();
  EXPECT_EQ(holder.Hand_PrimaryWeapon->childCount(), inHand) << "a filled slot is never replaced";
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(w_.Errors().empty()) << w_.Errors().front();
}

TEST_F(BundleMenuTest, TheWeaponPromptStartsOneDownloadPerYesAndShowsTheWeaponWithProgressOnTheWay) {
  // Slows the replies so the download spans many frames; at full speed it could finish before a
  // value between 0 and 100 is ever shown.
  server_.Trickle(1024, std::chrono::milliseconds(1));
  OpenMenu(1);
  LoadAddressables& holder = *LoadAddressables::Instance2;
  LoadAddressables_Ref& menu = *LoadAddressables_Ref::Instance;
  engine::Button& yes = *holder.YesButton;
  // The prompt belongs to the weapon panel, open as the player sees it.
  holder.DownloadThisWeapon_Panel->transform()->parent()->gameObject()->SetActive(true);

  menu.WeaponDownloadButton("Sten");
  EXPECT_TRUE(holder.DownloadThisWeapon_Panel->activeSelf());
  EXPECT_FALSE(Interactable(holder.Sten_DownloadButton)) << "the panel is locked while the prompt is open";
  menu.NoButton();
  EXPECT_FALSE(holder.DownloadThisWeapon_Panel->activeSelf());
  EXPECT_TRUE(Interactable(holder.Sten_DownloadButton));
  // Pressed twice before a single Yes: if each press added its own handler to the button, that one
  // click would start two downloads and the manifest count would be 2.
  menu.WeaponDownloadButton("Sten");
  menu.WeaponDownloadButton("Sten");
  yes.Click();
  EXPECT_TRUE(holder.ProgressBar_Panel->activeSelf());
  EXPECT_FALSE(holder.Sten_DownloadButton->activeSelf());

  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  std::vector<std::string> texts;
  // StepUntil calls this before its first step, so the first recorded text is the one Yes left
  // behind, before any frame ran.
  ASSERT_TRUE(StepUntil([&] {
    texts.push_back(menu.ProgressText->text);
    return loader->downloaded == 1;
  }));
  EXPECT_EQ(ManifestRequests(), 1u) << "one press, one download";
  bool partWay = false;
  EXPECT_EQ(texts.front(), "0") << "the prompt's Yes starts the text at 0";
  // The opening "0" has no percent sign and would fail the suffix check in the loop.
  texts.erase(texts.begin());
  for (const std::string& t : texts) {
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t.substr(t.size() - 2), " %") << t;
    // stof reads the leading number and stops at the space, so "37 %" gives 37.
    const float shown = std::stof(t);
    partWay = partWay || (shown > 0 && shown < 100);
  }
  EXPECT_TRUE(partWay) << "the text followed the download";
  // 5 is the Sten's slot in the primary showcase, the same index whose model must be active on the
  // next line.
  EXPECT_EQ(Showcase::CounterForWeapon, 5) << "the Sten is shown";
  EXPECT_TRUE(Primary().WeaponInHand.at(5)->activeSelf());
  EXPECT_FALSE(holder.ProgressBar_Panel->activeSelf());
  EXPECT_TRUE(Interactable(holder.PPSH_DownloadButton));
  yes.Click();
  w_.StepFrames(3);
  EXPECT_EQ(ManifestRequests(), 1u) << "Yes without a prompt starts nothing";
}

TEST_F(BundleMenuTest, OfflineTheWeaponPromptShowsTheNotConnectedPanelAndTheLevelPromptStartsNothing) {
  OpenMenu(1);
  // Set after the menu is open, so it is the button presses that meet the missing connection.
  engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
  LoadAddressables& holder = *LoadAddressables::Instance2;
  LoadAddressables_Ref& menu = *LoadAddressables_Ref::Instance;
  menu.WeaponDownloadButton("Sten");
  EXPECT_FALSE(holder.DownloadThisWeapon_Panel->activeSelf());
  EXPECT_TRUE(holder.NotConnectedToTheInternet->activeSelf());
  // The panel stays locked under the notice; closing the notice is what unlocks it.
  EXPECT_FALSE(Interactable(holder.Sten_DownloadButton));
  menu.CloseButtonForInternetCheckPanel();
  EXPECT_FALSE(holder.NotConnectedToTheInternet->activeSelf());
  EXPECT_TRUE(Interactable(holder.Sten_DownloadButton));

  menu.YesLevelButtonFunc();
  w_.StepFrames(3);
  EXPECT_TRUE(menu.NotConnectedToTheInternet2->activeSelf());
  EXPECT_FALSE(AssetBundleSceneLoader::Instance->StartTheProcess_LevelPanel);
  // No request at all since the test began, so opening the menu on panel 1 started no download
  // either.
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(BundleMenuTest, ABundleThatFailsVerificationIsNeverUsedAndTheLevelPanelGetsItsButtonsBack) {
  // Still valid JSON, but its content no longer has the hash expected for this file, so the
  // failure comes from verification and not from parsing. It has to be swapped before the download
  // starts.
  server_.Replace("arms@sten.prefab.json", R"({ "name": "arms@sten", "children": [] })");
  OpenMenu(1);
  LoadAddressables& holder = *LoadAddressables::Instance2;
  LoadAddressables_Ref& menu = *LoadAddressables_Ref::Instance;
  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  // Locks the level buttons first; otherwise finding them interactable at the end would not show
  // that the failure path unlocked them.
  menu.DeacitiveAllButtons_InLevelSelectionPanel();
  menu.YesLevelButtonFunc();
  EXPECT_TRUE(menu.ProgressBar_Panel2->activeSelf());
  // The loader switches its own object off when a download fails, which is the sign waited for
  // here.
  ASSERT_TRUE(StepUntil([loader] { return !loader->gameObject()->activeSelf(); })) << "the failure path ran";
  EXPECT_TRUE(w_.HasError("does not match its SHA-256"));
  EXPECT_EQ(loader->downloaded, 0);
  EXPECT_FALSE(loader->bundle);
  EXPECT_EQ(PlayerPrefs::GetInt("AssetBundleDownloaded"), 0);
  EXPECT_FALSE(holder.ProgressBar_Panel2->activeSelf());
  EXPECT_TRUE(menu.DownloadingLevelButton->activeSelf());
  for (const auto& button : holder.LevelSelectionButton) EXPECT_TRUE(button->interactable);
  for (const auto& slot : Primary().WeaponInHand) EXPECT_FALSE(slot) << "nothing of the bundle was placed";

  // Yes again wakes the loader and fetches anew.
  const std::size_t before = ManifestRequests();
  menu.YesLevelButtonFunc();
  // Checked before the wait, which would end at once if the loader were still switched off.
  EXPECT_TRUE(loader->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([loader] { return !loader->gameObject()->activeSelf(); }));
  EXPECT_EQ(ManifestRequests(), before + 1);
}

// A download still running when a level loads: the automatic one goes on and is recorded there;
// one from a weapon prompt loses its progress text with the menu and is abandoned.
TEST_F(BundleMenuTest, ADownloadThatOutlivesTheMenuIsRecordedOrAbandonedByItsStart) {
  struct Case {
    const char* what;
    bool fromWeaponPrompt;
    int recorded;
  };
  for (const Case& c : {Case{"automatic", false, 1}, Case{"weapon prompt", true, 0}}) {
    SCOPED_TRACE(c.what);
    // The first case leaves a downloaded bundle and its record behind. Both are cleared so the
    // second case has to fetch again.
    engine::Caching::ClearCache();
    PlayerPrefs::DeleteAll();
    server_.Trickle(2048, std::chrono::milliseconds(1));
    OpenMenu(1);
    AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
    // The loader survives from case to case with downloaded at 1, which would end the wait below
    // before anything happened.
    loader->downloaded = 0;
    if (c.fromWeaponPrompt) {
      loader->StartTheProcess = false;
      loader->StartDownloading_WeaponPanel(LoadAddressables_Ref::Instance->ProgressBar.get());
    } else {
      loader->StartTheProcess_WeaponPanel = false;
      loader->StartDownloading();
    }
    // No frame is stepped between the start and this load, so the download is still under way when
    // the menu goes.
    w_.world().LoadSceneNow("1");
    // Either ending stops the wait: recorded, or given up with the loader switched off. The checks
    // after it tell which one it was.
    ASSERT_TRUE(StepUntil([loader] { return loader->downloaded == 1 || !loader->gameObject()->activeSelf(); }));
    EXPECT_EQ(loader->downloaded, c.recorded);
    EXPECT_EQ(PlayerPrefs::GetInt("AssetBundleDownloaded"), c.recorded);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_Downloaded"), c.recorded);
    EXPECT_EQ(loader->gameObject()->activeSelf(), c.recorded == 1);
    // The next case uses this same loader, so an abandoned one is switched on again.
    loader->gameObject()->SetActive(true);
  }
}

// The downloaded bundle read by the level that needs it: level 22's objective under its group and
// the arm models in the player's weapon slots, without an error line.
TEST_F(BundleMenuTest, TheDownloadedBundleFitsTheLevelThatReadsIt) {
  OpenMenu(1);
  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  loader->StartDownloading();
  ASSERT_TRUE(StepUntil([loader] { return loader->downloaded == 1; }));
  // The level reads its mode and number from the preferences, so they are stored before the scene
  // loads.
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("LevelSelected", 22);
  PlayerPrefs::SetString("LevelName", "3");
  // From here on the log holds only what the level writes.
  w_.ClearLogs();
  w_.world().LoadSceneNow("3");
  w_.StepFrames(3);
  engine::GameObject* group = engine::GameObject::Find("Level_22");
  ASSERT_NE(group, nullptr);
  // Each error is reported before the asserts below can end the test, so a missing objective
  // appears together with its cause.
  for (const auto& e : w_.Errors()) ADD_FAILURE() << e;
  ASSERT_GE(group->transform()->childCount(), 2);
  engine::Transform* holder = group->transform()->GetChild(1);
  // The (Clone) suffix marks an instance made from the bundle's prefab, not an object saved in the
  // scene.
  engine::Transform* objective = holder->Find("3_level22_objective(Clone)");
  ASSERT_NE(objective, nullptr);
  EXPECT_TRUE(objective->GetChild(1)->GetChild(1)->GetChild(1)->GetChild(0)->gameObject()->activeSelf())
      << "the level shows the objective's charge marker";
  EXPECT_TRUE(w_.Errors().empty()) << w_.Errors().front();
  // Goes through all log lines, not only errors, so even a plain message naming PlayerWeapons
  // fails the test.
  for (const auto& line : w_.logs())
    EXPECT_EQ(line.text.find("PlayerWeapons"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace game
