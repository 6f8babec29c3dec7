// The mode rotation, after a level (creation with panel number 4) and for the Play button, as
// one decision table: current mode x campaign gate x detour due x the rotation switch.
#include <gtest/gtest.h>

#include <map>

#include "engine/packages/tween/TweenAnimation.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "CanvasPanelHandlerRig.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// The carousel layout as the player sees it: "all" once the Select button is hidden, else the
// mode whose picture the centre button shows ("none" before any layout).
std::string LayoutOf(const menu_rig::Menu& m) {
  // The Select button is tested first, so a hidden one gives "all" whatever picture the centre
  // button still carries.
  if (!m.carousel->SelectButton->activeSelf()) return "all";
  const auto& sprite = m.carousel->CenterButton->GetComponent<engine::Image>()->sprite;
  // The rig gives the centre button an Image without a sprite, so "none" also proves that no
  // layout has run since `Build`.
  return sprite ? sprite->GetName() : "none";
}

// Every detour key that is open (N over each family's checkpoints).
Strings OpenDetours() {
  // Scans levels 1 to 30 for all three families, although the rig gives sniper and tank only 10
  // markers each, so a key opened for the wrong family or level shows up as an extra entry. Only
  // the value 1 counts as open; an absent key reads as 0.
  Strings open;
  for (int n = 1; n <= 30; ++n) {
    for (const char* family : {"C_Level", "S_Level", "T_Level"}) {
      const std::string key = family + std::to_string(n) + "Completed_InProgress";
      if (PlayerPrefs::GetInt(key) == 1) open.push_back(key);
    }
  }
  return open;
}

// What one run must leave behind. `panels` is compared as a whole list, so it has to follow the
// order of `PanelNames`, and an empty list means that no panel may be active.
struct Outcome {
  const char* layout;
  Strings panels;
  const char* detour;  // "" for none
};

// One starting state with its two expected results. The runs don't follow each other: each begins
// again from this state in a world of its own.
struct RotationCase {
  const char* name;
  std::map<std::string, int> prefs;
  // Level numbers count from 1, and a level not listed keeps the rig's marker 2. The map sorts its
  // keys, so {{8, 1}, {6, 1}} is the same input as the reverse order and "lowest first" can't come
  // from how the row is written.
  std::map<int, int> soldierMarkers, sniperMarkers, tankMarkers;  // level N -> marker
  bool module;
  Outcome afterLevel;
  Outcome play;
};

// Marker 1 makes a detour due once its level is completed, marker 0 while it is still open. In
// "soldierCheckpointDue" level 2 is completed with marker 1, so both runs lay out sniper, open
// ModeSelection and set C_Level2Completed_InProgress. Storing C_Level2Completed as well, as the
// next row does, ends the offer and soldier stays. With the switch off the markers are ignored:
// after a level the current mode's list opens, and Play only lays out the carousel.
const RotationCase kRotation[] = {
    {"switchOffOpensTheSniperListEvenWithADetourDue", {{"SniperMode", 1}, {"SniperLevel1Completed", 1}}, {}, {{1, 1}}, {}, false,
     {"sniper", {"LevelSelectionSniperMode"}, ""}, {"sniper", {}, ""}},
    {"switchOffSoldier", {{"SoldierMode", 1}, {"Level2Completed", 1}}, {{2, 1}}, {}, {}, false,
     {"soldier", {"LevelSelections"}, ""}, {"soldier", {}, ""}},
    {"switchOffTank", {{"TankMode", 1}}, {}, {}, {}, false, {"tank", {"LevelSelectionTankMode"}, ""}, {"tank", {}, ""}},
    {"soldierCheckpointDue", {{"SoldierMode", 1}, {"Level2Completed", 1}}, {{2, 1}}, {}, {}, true,
     {"sniper", {"ModeSelection"}, "C_Level2Completed_InProgress"}, {"sniper", {"ModeSelection"}, "C_Level2Completed_InProgress"}},
    {"soldierDetourTakenIsNotOfferedAgain", {{"SoldierMode", 1}, {"Level2Completed", 1}, {"C_Level2Completed", 1}}, {{2, 1}}, {}, {}, true,
     {"soldier", {"LevelSelections"}, ""}, {"soldier", {}, ""}},
    {"markerZeroIsDueWhileTheLevelIsOpen", {{"SoldierMode", 1}}, {{4, 0}}, {}, {}, true,
     {"sniper", {"ModeSelection"}, "C_Level4Completed_InProgress"}, {"sniper", {"ModeSelection"}, "C_Level4Completed_InProgress"}},
    {"markerOneIsNotDueWhileTheLevelIsOpen", {{"SoldierMode", 1}}, {{4, 1}}, {}, {}, true,
     {"soldier", {"LevelSelections"}, ""}, {"soldier", {}, ""}},
    {"lowestDueCheckpointFirst", {{"SoldierMode", 1}, {"Level6Completed", 1}, {"Level8Completed", 1}}, {{8, 1}, {6, 1}}, {}, {}, true,
     {"sniper", {"ModeSelection"}, "C_Level6Completed_InProgress"}, {"sniper", {"ModeSelection"}, "C_Level6Completed_InProgress"}},
    {"checkpoint29", {{"SoldierMode", 1}, {"Level29Completed", 1}}, {{29, 1}}, {}, {}, true,
     {"sniper", {"ModeSelection"}, "C_Level29Completed_InProgress"}, {"sniper", {"ModeSelection"}, "C_Level29Completed_InProgress"}},
    {"checkpoint30OnlyForPlay", {{"SoldierMode", 1}, {"Level30Completed", 1}}, {{30, 1}}, {}, {}, true,
     {"soldier", {"LevelSelections"}, ""}, {"sniper", {"ModeSelection"}, "C_Level30Completed_InProgress"}},
    {"soldierSniperDoneTankOpen", {{"SoldierMode", 1}, {"SniperLevel10Completed", 1}, {"Level2Completed", 1}}, {{2, 1}}, {}, {}, true,
     {"tank", {"ModeSelection"}, ""}, {"tank", {"ModeSelection"}, ""}},
    {"soldierSniperAndTankDone", {{"SoldierMode", 1}, {"SniperLevel10Completed", 1}, {"TankLevel10Completed", 1}}, {}, {}, {}, true,
     {"all", {"ModeSelection"}, ""}, {"all", {"ModeSelection"}, ""}},
    {"sniperDetourDue", {{"SniperMode", 1}, {"SniperLevel3Completed", 1}}, {}, {{3, 1}}, {}, true,
     {"tank", {"ModeSelection"}, "S_Level3Completed_InProgress"}, {"tank", {"ModeSelection"}, "S_Level3Completed_InProgress"}},
    {"sniperNoDetour", {{"SniperMode", 1}, {"SniperLevel3Completed", 1}, {"S_Level3Completed", 1}}, {}, {{3, 1}}, {}, true,
     {"sniper", {"LevelSelectionSniperMode"}, ""}, {"sniper", {}, ""}},
    {"sniperTankDoneLevel29Not30", {{"SniperMode", 1}, {"TankLevel10Completed", 1}, {"Level29Completed", 1}}, {}, {}, {}, true,
     {"all", {"ModeSelection"}, ""}, {"soldier", {"ModeSelection"}, ""}},
    {"sniperTankDoneNoSoldierKey", {{"SniperMode", 1}, {"TankLevel10Completed", 1}, {"SniperLevel3Completed", 1}}, {}, {{3, 1}}, {}, true,
     {"soldier", {"ModeSelection"}, ""}, {"soldier", {"ModeSelection"}, ""}},
    {"tankDetourDue", {{"TankMode", 1}, {"TankLevel1Completed", 1}}, {}, {}, {{1, 1}}, true,
     {"soldier", {"ModeSelection"}, "T_Level1Completed_InProgress"}, {"soldier", {"ModeSelection"}, "T_Level1Completed_InProgress"}},
    {"tankNoDetour", {{"TankMode", 1}}, {}, {}, {}, true, {"tank", {"LevelSelectionTankMode"}, ""}, {"tank", {}, ""}},
    // The two rotations' soldier keys differ: 29 after a level, 30 for Play.
    {"tankLevel29Not30SniperDone", {{"TankMode", 1}, {"Level29Completed", 1}, {"SniperLevel10Completed", 1}}, {}, {}, {}, true,
     {"soldier", {"ModeSelection"}, ""}, {"tank", {}, ""}},
    {"tankLevel29SniperOpen", {{"TankMode", 1}, {"Level29Completed", 1}}, {}, {}, {}, true,
     {"sniper", {"ModeSelection"}, ""}, {"tank", {}, ""}},
    {"tankDetourOnlyForPlayPastLevel29", {{"TankMode", 1}, {"Level29Completed", 1}, {"TankLevel2Completed", 1}}, {}, {}, {{2, 1}}, true,
     {"sniper", {"ModeSelection"}, ""}, {"soldier", {"ModeSelection"}, "T_Level2Completed_InProgress"}},
    {"tankEverythingDone", {{"TankMode", 1}, {"Level29Completed", 1}, {"Level30Completed", 1}, {"SniperLevel10Completed", 1}}, {}, {}, {}, true,
     {"all", {"ModeSelection"}, ""}, {"all", {"ModeSelection"}, ""}},
    {"noModeKey", {{"Level2Completed", 1}}, {{2, 1}}, {}, {}, true, {"none", {}, ""}, {"none", {}, ""}},
};

// Runs one row for one of the two rotations. The world, the stored keys and the menu are local
// because a rotation writes mode and detour keys, which would otherwise leak into the next run.
void CheckRotation(const RotationCase& c, bool afterLevel) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.world().CreateScene("MainMenu");
  menu_rig::Menu m;
  m.Build();
  auto& car = *m.carousel;
  // Level n sits at index n - 1, so level 29 is written to index 28. `at` throws for a level
  // beyond the 30, 10 and 10 markers of the rig, so a mistyped row can't pass unnoticed. Markers,
  // switch and keys must all be in place before `Create`, which may run the rotation at once.
  for (const auto& [n, v] : c.soldierMarkers) car.soldierModeActive.OtherModeActive_AtLevels.at(n - 1) = v;
  for (const auto& [n, v] : c.sniperMarkers) car.sniperModeActive.OtherModeActive_AtLevels.at(n - 1) = v;
  for (const auto& [n, v] : c.tankMarkers) car.tankModeActive.OtherModeActive_AtLevels.at(n - 1) = v;
  car.ActiveModeModule = c.module;
  for (const auto& [key, v] : c.prefs) PlayerPrefs::SetInt(key, v);
  // Marks the first run as over, so creation leaves the tutorial objects alone.
  PlayerPrefs::SetInt("FirstTime", 1);
  PlayerPrefs::SetInt("PanelNumber", afterLevel ? 4 : 3);  // 3 opens no panel of its own
  m.Create();
  // After a level, creation itself has already run the rotation. For Play it opened nothing, so
  // every panel found below was opened by this call.
  if (!afterLevel) m.handler->ModesLogicPlayBtn();

  const Outcome& want = afterLevel ? c.afterLevel : c.play;
  const std::string where = std::string(c.name) + (afterLevel ? " after a level" : " for Play");
  EXPECT_EQ(LayoutOf(m), want.layout) << where;
  EXPECT_EQ(m.ActivePanels(), want.panels) << where;
  // The empty case needs its own branch: `Strings{""}` would be a list holding one empty string
  // and would not equal an empty list.
  EXPECT_EQ(OpenDetours(), std::string(want.detour).empty() ? Strings{} : Strings{want.detour}) << where;
  // The streamed message is evaluated only when the check fails, so `front()` isn't called on an
  // empty error list.
  EXPECT_TRUE(w.Errors().empty()) << where << ": " << w.Errors().front();
}

TEST(ModeRotation, DecisionTableForBothRotations) {
  // The checks inside are non-fatal, so a failing row doesn't stop the others, and its name in the
  // message tells which one it was.
  for (const RotationCase& c : kRotation) {
    CheckRotation(c, true);
    CheckRotation(c, false);
  }
}

// Builds the menu but leaves the handler to the tests, which first store the keys that creation
// reads. Panel number 3 makes creation open nothing, so what a test sees comes from its own calls.
class ModeRotationFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("MainMenu");
    menu.Build();
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetInt("PanelNumber", 3);
  }
  // The world is declared first, so it exists before the menu is built and outlives the menu's
  // pointers into it.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  menu_rig::Menu menu;
};

// Drives one handler through three rotations. What carries over between them is in the stored
// keys: the offer itself changes the current mode, so each later round must first choose soldier
// again.
TEST_F(ModeRotationFlow, AnOfferMakesTheOfferedModeCurrentAndComesBackUntilItIsTaken) {
  // Index 1 is level 2, which is completed on the next line and so makes the sniper detour due.
  menu.carousel->soldierModeActive.OtherModeActive_AtLevels.at(1) = 1;
  PlayerPrefs::SetInt("Level2Completed", 1);
  PlayerPrefs::SetInt("SoldierMode", 1);
  menu.Create();
  menu.handler->ModesLogic();
  EXPECT_EQ(LayoutOf(menu), "sniper");
  EXPECT_EQ(PlayerPrefs::GetInt("SniperMode"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), 0);

  // The player turns the offer down and plays soldier again: offered again.
  menu.panel["ModeSelection"]->SetActive(false);
  // Stores soldier as the current mode again. Without this, `ModesLogic` would start from sniper,
  // the mode the offer made current, and the soldier marker would not be tested.
  menu.handler->ModeToLevelSelection();
  menu.handler->ModesLogic();
  EXPECT_EQ(LayoutOf(menu), "sniper");
  EXPECT_TRUE(menu.panel["ModeSelection"]->activeSelf());
  // Turning the offer down doesn't close the detour; the key stays open until the detour is
  // completed.
  EXPECT_EQ(PlayerPrefs::GetInt("C_Level2Completed_InProgress"), 1);

  // A sniper level completed while the detour is open closes it (the level flow's step).
  PlayerPrefs::SetInt("C_Level2Completed", 1);
  PlayerPrefs::SetInt("C_Level2Completed_InProgress", 0);
  menu.handler->ModeToLevelSelection();
  // Hidden by hand, so the check that it is inactive fails if this rotation opens it again.
  menu.panel["ModeSelection"]->SetActive(false);
  menu.handler->ModesLogic();
  EXPECT_EQ(LayoutOf(menu), "soldier");
  EXPECT_FALSE(menu.panel["ModeSelection"]->activeSelf());
  EXPECT_TRUE(menu.panel["LevelSelections"]->activeSelf());
}

// With five objects, half is 5 / 2 = 2 in whole numbers: tweens 0 and 1 must play and 2 to 4 must
// not.
TEST_F(ModeRotationFlow, AFirstPlayLaysOutTheSoldierCarouselAndStartsHalfTheModeTweens) {
  std::vector<engine::TweenAnimation*> tweens;
  for (int i = 0; i < 5; ++i) {
    GameObject* o = GameObject::Create("Sway" + std::to_string(i));
    auto* t = o->AddComponent<engine::TweenAnimation>();
    // Keeps the tweens still on their own, so one that plays was started by the handler or by the
    // test.
    t->autoPlay = false;
    tweens.push_back(t);
  }
  menu.Create();
  for (auto* t : tweens) menu.handler->ModeSelectionObjs_ForSwaylo.emplace_back(t->gameObject());
  // Tween 4 already runs when Play is pressed, so the last check also proves that the handler
  // stops the tweens outside the first half.
  tweens[4]->Play();
  menu.handler->PlayButton();
  // No mode key was stored before, so the soldier layout and its key both come from Play.
  EXPECT_EQ(LayoutOf(menu), "soldier");
  EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SniperMode"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TankMode"), 0);
  EXPECT_TRUE(menu.panel["ModeSelection"]->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tweens[i]->isPlaying(), i < 2) << i;
}

}  // namespace
