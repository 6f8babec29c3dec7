// The mode carousel's four layouts: pictures, label groups, large pictures, the click action of
// each button (exactly one, however many layouts ran), the mode keys and the side-button lock.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "CanvasPanelHandlerRig.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::ModeSelectionAccordingToLevelComplete;
using Strings = std::vector<std::string>;

// Runs the mode carousel's layout methods on one built menu and checks what a player would see and
// trigger: pictures, label placement, stored mode keys and the list a click opens. SetUp builds
// the menu, and each test then calls layouts directly on its carousel component. Clicks go through
// ClickOpens, which resets the mode keys and lists before clicking, so checks on keys a layout
// stored have to come before it. Several layouts run in a row on the same buttons, which is how
// leftover click actions would show up.
class Carousel : public ::testing::Test {
 protected:
  // The two keys are stored before Create and the first frame, so code that reads them while
  // starting finds these values.
  void SetUp() override {
    w.world().CreateScene("MainMenu");
    menu.Build();
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetInt("PanelNumber", 2);
    menu.Create();
    w.StepFrames(1);
  }
  // An image without a sprite gives an empty name, so a missing picture fails as a plain mismatch.
  // The Image component itself must exist.
  std::string SpriteOf(const engine::Ref<GameObject>& obj) {
    const auto& s = obj->GetComponent<engine::Image>()->sprite;
    return s ? s->GetName() : "";
  }
  engine::Button& ButtonOf(const engine::Ref<GameObject>& obj) { return *obj->GetComponent<engine::Button>(); }
  // What a click on the button did: the mode keys it stored and the one list left open.
  std::string ClickOpens(const engine::Ref<GameObject>& obj) {
    // Clearing the keys and hiding the lists first means that anything set afterwards came from
    // this click, not from a layout or an earlier click.
    PlayerPrefs::SetInt("SoldierMode", 0);
    PlayerPrefs::SetInt("SniperMode", 0);
    PlayerPrefs::SetInt("TankMode", 0);
    for (const char* list : {"LevelSelections", "LevelSelectionSniperMode", "LevelSelectionTankMode"})
      menu.panel[list]->SetActive(false);
    if (!ButtonOf(obj).Click()) return "unclickable";
    const int keys = PlayerPrefs::GetInt("SoldierMode") + PlayerPrefs::GetInt("SniperMode") + PlayerPrefs::GetInt("TankMode");
    Strings open;
    for (const char* list : {"LevelSelections", "LevelSelectionSniperMode", "LevelSelectionTankMode"})
      if (menu.panel[list]->activeSelf()) open.push_back(list);
    // Two actions on one button would store two keys or open two lists, giving a sum or size of 2,
    // and that is reported as mixed rather than as either mode.
    if (keys != 1 || open.size() != 1) return "mixed";
    // The key and the list must name the same mode. A sniper key with the tank list open passes
    // the counts but falls through to mixed.
    if (PlayerPrefs::GetInt("SoldierMode") == 1 && open[0] == "LevelSelections") return "soldier";
    if (PlayerPrefs::GetInt("SniperMode") == 1 && open[0] == "LevelSelectionSniperMode") return "sniper";
    if (PlayerPrefs::GetInt("TankMode") == 1 && open[0] == "LevelSelectionTankMode") return "tank";
    return "mixed";
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  menu_rig::Menu menu;
};

TEST_F(Carousel, EachLayoutSetsPicturesLabelsLargePicturesKeysAndOneClickPerButton) {
  struct Layout {
    const char* name;
    void (ModeSelectionAccordingToLevelComplete::*apply)();
    const char *centre, *left, *right;
    // True for layouts that store their centre mode and show its large picture; false for the
    // layout that offers all three modes.
    bool single;
  };
  // The order matters because the carousel is not rebuilt between rows. The last row repeats the
  // sniper layout after the all-modes one, to check that pictures return to default and click
  // actions do not pile up.
  const Layout layouts[] = {
      {"soldier", &ModeSelectionAccordingToLevelComplete::Soldier_ModeActive, "soldier", "sniper", "tank", true},
      {"sniper", &ModeSelectionAccordingToLevelComplete::Sniper_ModeActive, "sniper", "tank", "soldier", true},
      {"tank", &ModeSelectionAccordingToLevelComplete::Tank_ModeActive, "tank", "sniper", "soldier", true},
      {"all", &ModeSelectionAccordingToLevelComplete::ActiveAllModesAndDeactiveHand, "soldier", "sniper", "tank", false},
      {"sniper again", &ModeSelectionAccordingToLevelComplete::Sniper_ModeActive, "sniper", "tank", "soldier", true},
  };
  ModeSelectionAccordingToLevelComplete& c = *menu.carousel;
  const std::map<std::string, engine::Ref<GameObject>> labels{
      {"soldier", c.Solider_ModeImgesAndText}, {"sniper", c.Sniper_ModeImgesAndText}, {"tank", c.Tank_ModeImgesAndText}};
  const std::map<std::string, engine::Ref<GameObject>> full{
      {"soldier", c.FullImg_Soldier}, {"sniper", c.FullImg_Sniper}, {"tank", c.FullImg_Tank}};
  bool selectHidden = false;
  for (const Layout& l : layouts) {
    // A stored mode that only a single-mode layout may change.
    PlayerPrefs::SetInt("SoldierMode", 0);
    PlayerPrefs::SetInt("SniperMode", 0);
    // Starting from 0, 0, 1, the soldier layout must give 1, 0, 0, while the all-modes layout must
    // leave 0, 0, 1 alone.
    PlayerPrefs::SetInt("TankMode", 1);
    // Hidden beforehand, so a large picture found active was switched on by this layout.
    for (const auto& [mode, obj] : full) obj->SetActive(false);
    (c.*l.apply)();
    // Latches on purpose: once the all-modes layout has hidden the select button, a later
    // single-mode layout does not bring it back, so the fifth row still expects it hidden.
    selectHidden |= !l.single;

    const std::string centre = l.centre;
    EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), l.single ? int(centre == "soldier") : 0) << l.name;
    EXPECT_EQ(PlayerPrefs::GetInt("SniperMode"), l.single ? int(centre == "sniper") : 0) << l.name;
    EXPECT_EQ(PlayerPrefs::GetInt("TankMode"), l.single ? int(centre == "tank") : 1) << l.name;

    const std::pair<engine::Ref<GameObject>, std::string> cells[] = {
        {c.CenterButton, l.centre}, {c.LeftButton, l.left}, {c.RightButton, l.right}};
    for (const auto& [button, mode] : cells) {
      EXPECT_EQ(SpriteOf(button), mode) << l.name;
      GameObject* label = labels.at(mode).get();
      EXPECT_EQ(label->transform()->parent(), button->transform()) << l.name << " " << mode;
      EXPECT_EQ(label->transform()->localPosition(), engine::Vector3(0, 0, 0)) << l.name;
      EXPECT_EQ(label->transform()->localScale(), engine::Vector3(1.05f, 1.05f, 1.05f)) << l.name;
    }
    for (const auto& [mode, obj] : full) {
      // In the sniper layout only the sniper picture is burning and active; in the all-modes
      // layout all three are burning but none is active.
      const bool burning = !l.single || mode == centre;
      EXPECT_EQ(SpriteOf(obj), (burning ? "burning " : "default ") + mode) << l.name << " " << mode;
      EXPECT_EQ(obj->activeSelf(), l.single && mode == centre) << l.name << " " << mode;
    }
    EXPECT_EQ(c.SelectButton->activeSelf(), !selectHidden) << l.name;

    // Still one listener each on the fifth layout, so every layout replaces the previous action
    // instead of adding to it.
    for (const auto& b : {c.SelectButton, c.CenterButton, c.LeftButton, c.RightButton})
      EXPECT_EQ(ButtonOf(b).onClick.listenerCount(), 1) << l.name << " " << b->GetName();
    EXPECT_EQ(ClickOpens(c.SelectButton), selectHidden ? "unclickable" : l.centre) << l.name;
    EXPECT_EQ(ClickOpens(c.CenterButton), l.centre) << l.name;
    EXPECT_EQ(ClickOpens(c.LeftButton), l.left) << l.name;
    EXPECT_EQ(ClickOpens(c.RightButton), l.right) << l.name;
  }
}

TEST_F(Carousel, ClickActionsSetInTheSceneStayThroughEveryLayout) {
  ModeSelectionAccordingToLevelComplete& c = *menu.carousel;
  GameObject* panel = GameObject::Create("GameComplete");
  c.GameCompletePanel = panel;
  // A persistent call is stored with the button by target and method name, apart from the
  // listeners that layouts replace at run time.
  ButtonOf(c.CenterButton).onClick.persistentCalls.push_back(
      {engine::Ref<engine::Object>(menu.carousel), "DeactiveGameCompletePanel", {}});
  c.Soldier_ModeActive();
  c.Tank_ModeActive();
  c.ActiveAllModesAndDeactiveHand();
  EXPECT_EQ(ButtonOf(c.CenterButton).onClick.GetPersistentEventCount(), 1);
  // One click runs both kinds: the layout's listener opens the soldier list, and the persistent
  // call hides the panel checked next.
  EXPECT_EQ(ClickOpens(c.CenterButton), "soldier");
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Carousel, LockedSideButtonsLeaveOnlyCentreAndSelectForAnOffer) {
  ModeSelectionAccordingToLevelComplete& c = *menu.carousel;
  c.DeactiveOtherModes = true;
  // Disabled beforehand to show that a locked layout enables the centre button itself.
  ButtonOf(c.CenterButton).interactable = false;
  c.Sniper_ModeActive();
  EXPECT_TRUE(ButtonOf(c.CenterButton).interactable);
  EXPECT_EQ(ClickOpens(c.LeftButton), "unclickable");
  EXPECT_EQ(ClickOpens(c.RightButton), "unclickable");
  EXPECT_EQ(ClickOpens(c.CenterButton), "sniper");
  EXPECT_EQ(ClickOpens(c.SelectButton), "sniper");
  // The lock is still set here, yet the all-modes layout makes both side buttons clickable again.
  c.ActiveAllModesAndDeactiveHand();
  EXPECT_EQ(ClickOpens(c.LeftButton), "sniper");
  EXPECT_EQ(ClickOpens(c.RightButton), "tank");

  c.DeactiveOtherModes = false;
  ButtonOf(c.LeftButton).interactable = false;
  c.Tank_ModeActive();
  EXPECT_FALSE(ButtonOf(c.LeftButton).interactable) << "left as it was without the lock";
  EXPECT_TRUE(ButtonOf(c.RightButton).interactable);
}

}  // namespace
