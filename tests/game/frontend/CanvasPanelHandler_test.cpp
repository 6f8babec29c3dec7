// The main menu's panel handler on a hand-made menu: the first panel from the stored keys, the
// first-run tutorial objects, and the back buttons that must leave panels usable (or inert).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "CanvasPanelHandlerRig.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// Leaves the handler to each test, so that keys can be stored first. PanelNumber is not set here;
// a test that leaves it out runs with the default, 0.
class MenuPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("MainMenu");
    menu.Build();
    PlayerPrefs::SetInt("FirstTime", 1);
  }
  // Stores the last level of all three campaigns. Soldier counts as complete at level 36 here,
  // while the mode rotations already look at levels 29 and 30.
  void SetAllComplete() {
    PlayerPrefs::SetInt("TankLevel10Completed", 1);
    PlayerPrefs::SetInt("SniperLevel10Completed", 1);
    PlayerPrefs::SetInt("Level36Completed", 1);
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  menu_rig::Menu menu;
};

// Covers the known numbers and some that open nothing. For 3, 7 and -1 the handler must still hide
// the panels that start shown, which leaves an empty list.
TEST(MenuFirstPanel, TheStoredPanelNumberPicksTheFirstPanel) {
  struct Case {
    int panelNumber;
    Strings shown;
  };
  const Case cases[] = {
      {0, {"LoadingPanel", "Env"}},
      {1, {"MainMenuPanel", "Env"}},
      {2, {"ModeSelection"}},
      {4, {"LevelSelections"}},  // soldier mode, no detour due: back to the soldier list
      {5, {"WeaponSelection"}},
      {6, {"ModeLevel_Mountain"}},
      {3, {}},
      {7, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    // A new world and new keys for each row, so neither an earlier handler nor a key it stored can
    // influence this one.
    testing_support::TestWorld fresh;
    testing_support::MemoryPrefs freshPrefs;
    fresh.world().CreateScene("MainMenu");
    menu_rig::Menu m;
    m.Build();
    // Every panel the handler hides starts shown, so a missed hide shows up too.
    for (const char* name : {"LoadingPanel", "MainMenuPanel", "ModeSelection", "WeaponSelection", "LevelSelections",
                             "DogSelection"})
      m.panel[name]->SetActive(true);
    PlayerPrefs::SetInt("FirstTime", 1);
    // Only number 4 needs this: it returns to the list of the current mode, and without a mode key
    // no list would open.
    PlayerPrefs::SetInt("SoldierMode", 1);
    PlayerPrefs::SetInt("PanelNumber", c.panelNumber);
    m.Create();
    // Comparing the whole list catches both a panel that was not hidden and one opened by mistake.
    EXPECT_EQ(m.ActivePanels(), c.shown) << "PanelNumber " << c.panelNumber;
    // The static instances must point to this row's objects and not to those of the row before.
    EXPECT_EQ(game::CanvasPanelHandler::Instance.get(), m.handler);
    EXPECT_EQ(game::ModeSelectionAccordingToLevelComplete::Instance.get(), m.carousel);
  }
}

// All rows store panel number 4, the return from a level, yet completion takes precedence over it:
// first the complete panel, and once that is acknowledged the main menu instead of a level list.
TEST(MenuFirstPanel, EveryCampaignDoneShowsTheCompletePanelUntilItIsAcknowledged) {
  struct Case {
    int ok;
    int sniperLevel10;
    Strings shown;
  };
  const Case cases[] = {
      {0, 1, {"GameCompletedPanel"}},
      {1, 1, {"MainMenuPanel", "Env"}},
      // Sniper level 10 still open: not every campaign is done.
      {0, 0, {"LevelSelectionSniperMode"}},
  };
  for (const Case& c : cases) {
    testing_support::TestWorld fresh;
    testing_support::MemoryPrefs freshPrefs;
    fresh.world().CreateScene("MainMenu");
    menu_rig::Menu m;
    m.Build();
    // Made before the handler, so that the banner request during creation reaches it.
    auto* ads = GameObject::Create("Ads")->AddComponent<menu_rig::WatchedAds>();
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetInt("SniperMode", 1);
    PlayerPrefs::SetInt("PanelNumber", 4);
    PlayerPrefs::SetInt("OkButtonPressed", c.ok);
    PlayerPrefs::SetInt("TankLevel10Completed", 1);
    PlayerPrefs::SetInt("SniperLevel10Completed", c.sniperLevel10);
    PlayerPrefs::SetInt("Level36Completed", 1);
    PlayerPrefs::SetInt("Level29Completed", 1);
    // Matters for the last row. With the switch on, sniper as the current mode and tank level 10
    // and level 29 completed would lay out all modes and open ModeSelection; with it off, the
    // sniper list opens.
    m.carousel->ActiveModeModule = false;
    m.Create();
    EXPECT_EQ(m.ActivePanels(), c.shown) << "ok " << c.ok << " sniper 10 " << c.sniperLevel10;
    // The all-complete state runs no rotation and leaves the banner alone.
    EXPECT_EQ(ads->hidden, c.sniperLevel10 == 1 ? 0 : 1);
  }
}

// With every campaign done, creation takes the complete-panel branch, which runs no rotation. The
// models must be placed all the same, and only once the first frame runs.
TEST_F(MenuPanels, AfterALevelTheFirstFramePlacesDownloadedModelsEvenWhenEverythingIsDone) {
  SetAllComplete();
  PlayerPrefs::SetInt("PanelNumber", 4);
  GameObject* loader = GameObject::Create("Loader");
  loader->AddComponent<game::AssetBundleSceneLoader>();
  GameObject::Create("Holder")->AddComponent<game::LoadAddressables>();
  GameObject* part = GameObject::Create("SoldierBody");
  // Hidden first, so that being active at the end proves the placement happened.
  part->SetActive(false);
  auto* menuHolder = GameObject::Create("MenuHolder")->AddComponent<game::LoadAddressables_Ref>();
  menuHolder->SoldierModelParts.emplace_back(part);
  menu.Create();
  EXPECT_EQ(menu.ActivePanels(), Strings{"GameCompletedPanel"});
  EXPECT_FALSE(part->activeSelf()) << "placed on the first frame, not on creation";
  // A single frame has to be enough; the check before it shows that creation alone left the part
  // hidden.
  w.StepFrames(1);
  EXPECT_TRUE(part->activeSelf());
}

// The banner hide throws during creation. One counted request shows that it was tried, and the
// hidden prompt and the open tank list show that the steps after it still ran.
TEST_F(MenuPanels, ReturningFromALevelGoesOnWhenTheBannerHideFails) {
  auto* ads = GameObject::Create("Ads")->AddComponent<menu_rig::WatchedAds>();
  ads->failHide = true;
  PlayerPrefs::SetInt("PanelNumber", 4);
  // No marker is due, so the tank list is the right result whether the rotation switch is on or
  // off.
  PlayerPrefs::SetInt("TankMode", 1);
  GameObject::Create("Loader")->AddComponent<game::AssetBundleSceneLoader>();
  auto* holder = GameObject::Create("Holder")->AddComponent<game::LoadAddressables>();
  // Starts active, so finding it inactive means that creation hid it, as the stored download key
  // calls for.
  GameObject* prompt = GameObject::Create("DownloadLevels_Panel");
  holder->DownloadLevels_Panel = prompt;
  PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
  menu.Create();
  EXPECT_EQ(ads->hidden, 1);
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(menu.ActivePanels(), Strings{"LevelSelectionTankMode"});
}

TEST_F(MenuPanels, AFreshInstallShowsTheTutorialHandsButTheThirdAndLocksTheLastThreeButtons) {
  // Overrides the value from `SetUp`; 0 stands for a first run.
  PlayerPrefs::SetInt("FirstTime", 0);
  PlayerPrefs::SetInt("PanelNumber", 0);
  menu.Create();
  EXPECT_EQ(menu.ActivePanels(), (Strings{"LoadingPanel", "Env"}));
  for (int i = 0; i < 9; ++i) {
    // Index 3, counted from zero, is the one that stays hidden, which makes it the fourth object.
    EXPECT_EQ(menu.hands[i]->activeSelf(), i != 3) << i;
    // Only objects 6 to 8 have a Button, so reading one from the others would go through a null
    // pointer.
    if (i >= 6) {
      EXPECT_FALSE(menu.hands[i]->GetComponent<engine::Button>()->interactable) << i;
    }
  }
}

// The rig builds these objects hidden and with usable buttons, so finding them that way proves
// that creation touched neither.
TEST_F(MenuPanels, AfterTheFirstRunTheTutorialHandsStayAsTheSceneHasThem) {
  PlayerPrefs::SetInt("FirstTime", 1);
  menu.Create();
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(menu.hands[i]->activeSelf()) << i;
    if (i >= 6) {
      EXPECT_TRUE(menu.hands[i]->GetComponent<engine::Button>()->interactable) << i;
    }
  }
}

// Goes to the mode selection and back after the main menu has fully handed over, so `ModeBack` has
// to revive a panel that its own fade switched off.
TEST_F(MenuPanels, ModeBackAfterPlayGivesAVisibleUsableMainMenu) {
  PlayerPrefs::SetInt("PanelNumber", 1);
  menu.Create();
  GameObject* main = menu.panel["MainMenuPanel"];
  menu_rig::FadeOf(main)->time = 0.1f;
  // Lets the first fade-in finish. The assertion after it makes sure the round trip starts from a
  // fully visible menu.
  w.StepFrames(30);
  ASSERT_EQ(menu_rig::AlphaOf(main), 1.0f);

  menu.handler->PlayButton();
  // Play hides Env and opens the mode selection at once, while the main menu goes only when its
  // fade is done, a little later.
  EXPECT_FALSE(menu.panel["Env"]->activeSelf());
  EXPECT_TRUE(menu.panel["ModeSelection"]->activeSelf());
  w.StepFrames(2);
  ASSERT_FALSE(main->activeSelf()) << "the main menu handed over to the mode selection";

  menu.handler->ModeBack();
  // Long enough for a leftover transition to show itself. The checks then cover what it could
  // leave behind: visibility, input through the group and the raycaster, and the state of the
  // fade.
  w.StepFrames(60);
  EXPECT_TRUE(main->activeSelf());
  EXPECT_TRUE(menu.panel["Env"]->activeSelf());
  EXPECT_FALSE(menu.panel["ModeSelection"]->activeSelf());
  EXPECT_EQ(menu_rig::AlphaOf(main), 1.0f);
  EXPECT_TRUE(main->GetComponent<engine::CanvasGroup>()->interactable);
  EXPECT_TRUE(main->GetComponent<engine::GraphicRaycaster>()->enabled());
  EXPECT_TRUE(menu_rig::FadeOf(main)->enabled());
  EXPECT_FALSE(menu_rig::FadeOf(main)->StartFadeIn);
  EXPECT_TRUE(menu_rig::FadeOf(menu.panel["ModeSelection"])->FadeOutBool) << "its transition was reset";
}

// The opposite timing: here `ModeBack` comes while the main menu is still fading out.
TEST_F(MenuPanels, ModeBackBeforeTheHandOverStillKeepsTheMainMenu) {
  PlayerPrefs::SetInt("PanelNumber", 1);
  menu.Create();
  GameObject* main = menu.panel["MainMenuPanel"];
  // Five seconds keep the hand-over unfinished through the few frames stepped before `ModeBack`.
  menu_rig::FadeOf(main)->time = 5;
  w.StepFrames(2);
  menu.handler->PlayButton();
  w.StepFrames(2);
  menu.handler->ModeBack();
  // Six seconds go past the whole five-second fade, so a hand-over that had not been cancelled
  // would have hidden the menu by now.
  w.StepSeconds(6);
  EXPECT_TRUE(main->activeSelf());
  EXPECT_EQ(menu_rig::AlphaOf(main), 1.0f);
}

// The list stays active after going back, so it must be put out of reach by other means: alpha 0,
// its fade disabled and its raycaster off.
TEST_F(MenuPanels, LevelSelectionBackLeavesTheListEnabledButInvisibleAndOutOfReach) {
  PlayerPrefs::SetInt("PanelNumber", 1);
  menu.Create();
  GameObject* list = menu.panel["LevelSelections"];
  menu.handler->ModeToLevelSelection();
  w.StepFrames(5);
  auto* entry = list->transform()->Find("Entry")->gameObject()->GetComponent<engine::Button>();
  int clicks = 0;
  entry->onClick.AddListener([&] { ++clicks; });
  // Proves that the entry can be clicked while the list is open; otherwise the refused click below
  // would mean nothing. This is the one click counted.
  ASSERT_TRUE(entry->Click());

  menu.handler->LevelSelection_Back();
  w.StepFrames(5);
  EXPECT_TRUE(list->activeSelf());
  EXPECT_EQ(menu_rig::AlphaOf(list), 0.0f);
  EXPECT_FALSE(menu_rig::FadeOf(list)->enabled());
  EXPECT_FALSE(list->GetComponent<engine::GraphicRaycaster>()->enabled());
  // A blocked click returns false and doesn't reach the listener, so the count stays at 1.
  EXPECT_FALSE(entry->Click());
  EXPECT_EQ(clicks, 1);
  GameObject* main = menu.panel["MainMenuPanel"];
  EXPECT_TRUE(main->activeSelf());
  EXPECT_EQ(menu_rig::AlphaOf(main), 1.0f);
  // Going back also points the main menu's next hand-over at the level list, in place of the mode
  // selection that the rig wired.
  EXPECT_TRUE(menu_rig::FadeOf(main)->MenuToLevelSelection);
}

// One menu serves all three choices, so each button must also clear the mode stored by the one
// before: after the first round SoldierMode is 1, and the second must bring it to 0.
TEST_F(MenuPanels, EachModeButtonStoresOneModeAndOpensOnlyItsList) {
  struct Case {
    std::function<void(game::CanvasPanelHandler&)> button;
    const char* list;
    int soldier, sniper, tank;
  };
  const Case cases[] = {
      {[](game::CanvasPanelHandler& h) { h.ModeToLevelSelection(); }, "LevelSelections", 1, 0, 0},
      {[](game::CanvasPanelHandler& h) { h.ModeToLevelSelectionSniperMode(); }, "LevelSelectionSniperMode", 0, 1, 0},
      {[](game::CanvasPanelHandler& h) { h.ModeToLevelSelectionTankMode(); }, "LevelSelectionTankMode", 0, 0, 1},
  };
  PlayerPrefs::SetInt("PanelNumber", 2);
  menu.Create();
  for (const Case& c : cases) {
    c.button(*menu.handler);
    // Gives the mode panel's 0.05 second fade time to finish, after which the chosen list has to
    // be the only active panel.
    w.StepFrames(10);
    EXPECT_EQ(menu.ActivePanels(), Strings{c.list}) << c.list;
    EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), c.soldier);
    EXPECT_EQ(PlayerPrefs::GetInt("SniperMode"), c.sniper);
    EXPECT_EQ(PlayerPrefs::GetInt("TankMode"), c.tank);
    // Back to the mode selection for the next choice.
    menu.handler->LevelSelectionBack();
    // All three back handlers run though just one list is open, so the calls for the closed lists
    // must neither open anything nor disturb the return.
    menu.handler->SniperLevelSelectionBack();
    menu.handler->TankLevelSelectionBack();
    w.StepFrames(3);
    EXPECT_EQ(menu.ActivePanels(), Strings{"ModeSelection"});
  }
}

// The address is set after creation, so the button has to read the field when it is pressed.
TEST_F(MenuPanels, ThePrivacyLinkOpensTheAddressTheSceneSets) {
  menu.Create();
  menu.handler->PrivacyPolicyURL = "https://example.org/privacy";
  menu.handler->PrivacyLinkButton();
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://example.org/privacy");
}

// The stored 1 is what a later creation reads to show the main menu instead of the complete panel.
TEST_F(MenuPanels, GameCompleteOkStoresTheAcknowledgementAndShowsTheMenu) {
  SetAllComplete();
  menu.Create();
  menu.handler->GameCompleteOkButton();
  EXPECT_EQ(PlayerPrefs::GetInt("OkButtonPressed"), 1);
  EXPECT_EQ(menu.ActivePanels(), (Strings{"MainMenuPanel", "Env"}));
}

}  // namespace

namespace {

// The shipped main menu: the loading bar leads to the main menu, and
// Play opens the mode selection with the soldier carousel on a fresh install.
TEST(ShippedMainMenu, RunsFromTheLoadingPanelToTheMainMenuAndPlayOpensTheModes) {
  // Loads the real scene instead of the rig, so it also tests the wiring stored in the scene.
  // FirstTime is not stored, which makes this a first run.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  PlayerPrefs::SetInt("PanelNumber", 0);
  w.world().LoadSceneNow("MainMenu");
  game::CanvasPanelHandler* handler = game::CanvasPanelHandler::Instance.get();
  // Fatal, because everything below goes through this pointer.
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->LoadingPanel->activeSelf());
  // Time for the loading bar to run out and for the loading panel to hand over to the main menu.
  w.StepSeconds(15);
  EXPECT_FALSE(handler->LoadingPanel->activeSelf());
  EXPECT_TRUE(handler->MainMenuPanel->activeSelf());
  handler->PlayButton();
  // Lets the hand-over finish, so the mode selection must still be open afterwards and not just
  // for the first frame.
  w.StepSeconds(3);
  EXPECT_TRUE(handler->ModeSelection->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), 1);
}

}  // namespace
