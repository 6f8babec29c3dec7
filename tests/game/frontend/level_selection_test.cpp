// The three level lists of the main menu: unlocking from the progress keys, the entry taps, the
// Select actions that store the level and its scene, and the list panels' refresh on showing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/packages/ui_shine/UIShine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/frontend/DogSelection.h"
#include "game/frontend/FocusOnNewlyActive.h"
#include "game/frontend/LevelButtonHandler.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LevelSelectionAnimation.h"
#include "game/frontend/StagesSelectionWithAnimation.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"
#include "level_selection_rig.h"

namespace level_selection_test {

using engine::GameObject;
using engine::PlayerPrefs;
using game::LevelButtonHandler;
using game::LevelSelection;
using game::StagesSelectionWithAnimation;
using testing_support::Obj;

// The order is used: the values index `select`, and SetUp fills its arrays in the same order.
enum class Mode { Soldier, Sniper, Tank };
// The preference that is set to 1 while that mode is chosen. Several can be set at once, as one
// test below does.
const char* ModeKey(Mode m) { return m == Mode::Soldier ? "SoldierMode" : m == Mode::Sniper ? "SniperMode" : "TankMode"; }

// Adds the three level lists, their Select buttons and a weapon showcase to the menu rig. Tests
// set preferences and the shared Counter, call a refresh, a tap or a Select action, and read back
// the entries, panels and preferences.
class LevelLists : public menu_rig::MenuRig {
 protected:
  LevelSelection* lists = nullptr;
  LevelButtonHandler* buttons = nullptr;
  GameObject* select[3] = {};
  GameObject* showcaseObj = nullptr;

  void SetUp() override {
    // Has to come first: the lines below use the panels and the handler that the base rig sets up.
    MenuRig::SetUp();
    showcaseObj = Obj("PrimaryWeaponPanel").Build(primaryWeapon.go->transform());
    showcaseObj->AddComponent<game::Button_Which_Show_Weapon_OneByOne>();
    // The handler keeps a handle to the object, not to the component, so a test can destroy the
    // object and see what a tap does then.
    handler->PrimaryWeaponSelectButtonScript = showcaseObj;
    // Built switched off, so the lists' creation sees their wiring.
    GameObject* holder = Obj("LevelLists").Inactive().Build();
    lists = holder->AddComponent<LevelSelection>();
    buttons = holder->AddComponent<LevelButtonHandler>();
    // The soldier and tank lists carry one entry more than they have levels (36 and 10), an end
    // entry that lights up once everything is done. The sniper list's twelfth entry can itself be
    // selected as level 12.
    Fill(lists->Objs, levelSelections.go, 37);
    Fill(lists->SniperLevelObjs, sniperLevels.go, 12);
    Fill(lists->TanksLevelObjs, tankLevels.go, 11);
    const char* names[3] = {"Select", "SelectSniper", "SelectTank"};
    Panel* owners[3] = {&levelSelections, &sniperLevels, &tankLevels};
    for (int m = 0; m < 3; ++m) select[m] = Obj(names[m]).Build(owners[m]->go->transform());
    buttons->SelectButton = select[0];
    buttons->SelectButtonSniper = select[1];
    buttons->SelectButtonTank = select[2];
    // Last on purpose: creation hides two of the Select buttons, which works only once the fields
    // above are set.
    holder->SetActive(true);
  }

  using Panel = menu_rig::Panel;

  // Adds `n` entries under the panel. Entry i is named "Level i+1". The highlight has to stay the
  // first child, because Lit() reads child 0. Highlights and shines start switched on, so a list
  // no code has touched reads as fully lit.
  static void Fill(std::vector<game::LevelsObj>& list, GameObject* panel, int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* b = Obj("Level " + std::to_string(i + 1)).Children({Obj("Highlight")}).Build(panel->transform());
      b->AddComponent<engine::RectTransform>();
      b->AddComponent<engine::Button>();
      b->AddComponent<engine::UIShine>();
      list.push_back({b});
    }
  }

  // Returns the component's own list, so changes made through it are seen by the code under test.
  std::vector<game::LevelsObj>& List(Mode m) {
    return m == Mode::Soldier ? lists->Objs : m == Mode::Sniper ? lists->SniperLevelObjs : lists->TanksLevelObjs;
  }
  GameObject* Select(Mode m) { return select[static_cast<int>(m)]; }
  // Calls the refresh of one list only. The level index it sets, Counter, is shared by the three
  // lists.
  void Refresh(Mode m) {
    if (m == Mode::Soldier) lists->NewlyActiveLevel();
    if (m == Mode::Sniper) lists->SniperNewlyActiveLevel();
    if (m == Mode::Tank) lists->TankNewlyActiveLevel();
  }
  // Calls the action behind one mode's Select button. The level is not passed: the action takes it
  // from Counter, so a test sets that first.
  void PressSelect(Mode m) {
    if (m == Mode::Soldier) buttons->CityLevel_1();
    if (m == Mode::Sniper) buttons->SniperModeLevels();
    if (m == Mode::Tank) buttons->TankModeLevels();
  }
  static bool Lit(const game::LevelsObj& e) { return e.LevelButton->transform()->GetChild(0)->gameObject()->activeSelf(); }
  static bool Open(const game::LevelsObj& e) { return e.LevelButton->GetComponent<engine::Button>()->interactable; }
  // Returns indexes and not a count, so comparing with a single number proves both which entry is
  // lit and that no other is.
  std::vector<int> LitEntries(Mode m) {
    std::vector<int> out;
    for (size_t i = 0; i < List(m).size(); ++i)
      if (Lit(List(m)[i])) out.push_back(static_cast<int>(i));
    return out;
  }
  int OpenCount(Mode m) {
    int n = 0;
    for (const auto& e : List(m)) n += Open(e);
    return n;
  }
  // Entries 0..n-1 open and the rest locked.
  void ExpectOpenUpTo(Mode m, int n) {
    // The index is cast because `n` is signed. With n = 3, entries 0, 1 and 2 must be open and
    // entry 3 onwards locked.
    for (size_t i = 0; i < List(m).size(); ++i) EXPECT_EQ(Open(List(m)[i]), static_cast<int>(i) < n) << "entry " << i;
  }
};

TEST(LevelToScene, EverySoldierLevelGoesToTheSceneOfItsEnvironment) {
  // Slot 0 is a filler so that the level number is the index. Levels 4 to 30 repeat 3, 1, 2 and
  // levels 31 to 36 repeat 1, 3, 2, so level 20 gives "1" and level 36 gives "2".
  const char* expected[37] = {"",  "1", "3", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2",
                              "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3",
                              "1", "2", "3", "1", "2", "1", "3", "2", "1", "3", "2"};
  for (int level = 1; level <= 36; ++level) EXPECT_EQ(game::SoldierLevelSceneName(level), expected[level]) << level;
  // 0 and 37 are the nearest values outside the range of 1 to 36; the other two lie further out.
  for (int level : {0, -1, 37, 100}) EXPECT_EQ(game::SoldierLevelSceneName(level), "") << level;
}

TEST_F(LevelLists, CreationHidesTheSoldierAndSniperSelectButtonsOnly) {
  EXPECT_FALSE(select[0]->activeSelf());
  EXPECT_FALSE(select[1]->activeSelf());
  // The tank button stays as the scene has it, so tests that want to see it appear must hide it
  // first.
  EXPECT_TRUE(select[2]->activeSelf());
  EXPECT_EQ(LevelSelection::Instance.get(), lists);
  EXPECT_EQ(LevelButtonHandler::Instance.get(), buttons);
}

// One refresh: the preferences that are set and the state expected afterwards. Entries count from
// 0 and levels from 1, so completing level 5 gives counter 5, lights entry 5 and leaves six
// entries open.
struct RefreshCase {
  const char* name;
  Mode mode;
  std::vector<std::string> completed;
  int counter;      // expected shared index (the old value when the list is all done)
  int openEntries;  // expected interactable entries, or -1 for "unchanged"
  int lit;          // the one highlighted entry
  bool selectShown;
};

TEST_F(LevelLists, RefreshUnlocksUpToTheHighestCompletedLevel) {
  // The highest completed level decides and gaps below it do not matter: with levels 1, 2 and 9
  // done, the counter is 9 and entries 0 to 9 are open. Finishing the last level lights the final
  // entry, hides Select and leaves the counter alone.
  const RefreshCase cases[] = {
      {"soldier fresh", Mode::Soldier, {}, 0, 1, 0, true},
      {"soldier gap", Mode::Soldier, {"Level5Completed"}, 5, 6, 5, true},
      {"soldier gap low", Mode::Soldier, {"Level1Completed", "Level2Completed", "Level9Completed"}, 9, 10, 9, true},
      {"soldier last", Mode::Soldier, {"Level35Completed"}, 35, 36, 35, true},
      {"soldier all done", Mode::Soldier, {"Level36Completed"}, 7, -1, 36, false},
      {"sniper fresh", Mode::Sniper, {}, 0, 1, 0, true},
      {"sniper gap", Mode::Sniper, {"SniperLevel4Completed"}, 4, 5, 4, true},
      {"sniper tenth", Mode::Sniper, {"SniperLevel10Completed"}, 10, 11, 10, true},
      {"sniper all done", Mode::Sniper, {"SniperLevel11Completed"}, 7, -1, 11, false},
      {"tank fresh", Mode::Tank, {}, 0, 1, 0, true},
      {"tank gap", Mode::Tank, {"TankLevel3Completed", "TankLevel9Completed"}, 9, 10, 9, true},
      {"tank all done", Mode::Tank, {"TankLevel10Completed", "TankLevel2Completed"}, 7, -1, 10, false},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so a completed key left from the case before would unlock too
    // much.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(ModeKey(c.mode), 1);
    for (const auto& key : c.completed) PlayerPrefs::SetInt(key, 1);
    // Scene data before the refresh: everything open and lit, the index elsewhere.
    for (auto& e : List(c.mode)) {
      e.LevelButton->GetComponent<engine::Button>()->interactable = true;
      e.LevelButton->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
    // Starts as the opposite of what is expected, so the check passes only if the refresh really
    // set it.
    Select(c.mode)->SetActive(!c.selectShown);
    // No case expects the refresh to set 7, so finding 7 afterwards means the counter was not
    // written.
    StagesSelectionWithAnimation::Counter = 7;

    Refresh(c.mode);

    EXPECT_EQ(StagesSelectionWithAnimation::Counter, c.counter);
    EXPECT_EQ(LitEntries(c.mode), std::vector<int>{c.lit});
    EXPECT_EQ(Select(c.mode)->activeSelf(), c.selectShown);
    if (c.openEntries >= 0) {
      ExpectOpenUpTo(c.mode, c.openEntries);
    } else {
      // Every entry was opened before the refresh, so a full count shows that none was locked.
      EXPECT_EQ(OpenCount(c.mode), static_cast<int>(List(c.mode).size())) << "flags are scene data once all done";
    }
  }
}

TEST_F(LevelLists, AnEntryTapAfterAllDoneShowsSelectAgainAndSelectStoresThatLevel) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  // Entry 29 stands for level 30, and its Select needs the key of level 29, which this loop sets
  // along with the rest.
  for (int k = 1; k <= 36; ++k) PlayerPrefs::SetInt("Level" + std::to_string(k) + "Completed", 1);
  lists->NewlyActiveLevel();
  ASSERT_FALSE(select[0]->activeSelf());
  // A tap takes the entry's index. It moves the highlight, shows Select again and leaves 29 in
  // Counter, from which the next call stores level 30.
  buttons->ButtonLevelSelected(29);
  EXPECT_TRUE(select[0]->activeSelf());
  EXPECT_EQ(LitEntries(Mode::Soldier), std::vector<int>{29});
  buttons->CityLevel_1();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 30);
  EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "2");
}

// One press of Select. An empty `level` means the press is refused, and `scene` is then null and
// not read.
struct SelectCase {
  const char* name;
  Mode mode;
  int counter;
  std::vector<std::string> completed;
  std::optional<int> level;  // stored "LevelSelected", or nothing stored
  const char* scene;
  int interstitials;
};

TEST_F(LevelLists, SelectStoresTheLevelAndItsSceneOnlyWhenUnlocked) {
  // Entry n needs the key of level n and stores level n + 1; entry 0 needs no key. In "soldier
  // locked" levels 4 and 6 are done but 5 is not, so entry 5 is refused. The end entries are
  // refused although their keys are set, because no level lies behind them.
  const SelectCase cases[] = {
      {"soldier first", Mode::Soldier, 0, {}, 1, "1", 0},
      {"soldier second", Mode::Soldier, 1, {"Level1Completed"}, 2, "3", 0},
      {"soldier twenty", Mode::Soldier, 19, {"Level19Completed"}, 20, "1", 0},
      {"soldier last", Mode::Soldier, 35, {"Level35Completed"}, 36, "2", 0},
      {"soldier locked", Mode::Soldier, 5, {"Level4Completed", "Level6Completed"}, std::nullopt, nullptr, 0},
      {"soldier end entry", Mode::Soldier, 36, {"Level36Completed", "Level35Completed"}, std::nullopt, nullptr, 0},
      {"soldier below range", Mode::Soldier, -1, {}, std::nullopt, nullptr, 0},
      {"sniper first", Mode::Sniper, 0, {}, 1, "SniperMode", 0},
      {"sniper twelfth", Mode::Sniper, 11, {"SniperLevel11Completed"}, 12, "SniperMode", 0},
      {"sniper locked", Mode::Sniper, 3, {}, std::nullopt, nullptr, 0},
      {"sniper past the list", Mode::Sniper, 12, {"SniperLevel12Completed"}, std::nullopt, nullptr, 0},
      {"tank first", Mode::Tank, 0, {}, 1, "TankMode", 1},
      {"tank tenth", Mode::Tank, 9, {"TankLevel9Completed"}, 10, "TankMode", 1},
      {"tank locked", Mode::Tank, 4, {"TankLevel3Completed"}, std::nullopt, nullptr, 1},
      {"tank end entry", Mode::Tank, 10, {"TankLevel10Completed", "TankLevel9Completed"}, std::nullopt, nullptr, 1},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    for (const auto& key : c.completed) PlayerPrefs::SetInt(key, 1);
    // Marker values: finding 99 and "earlier" afterwards proves that a refused press wrote
    // nothing, not even one of the two keys.
    PlayerPrefs::SetInt("LevelSelected", 99);
    PlayerPrefs::SetString("LevelName", "earlier");
    for (Panel* p : {&weaponSelection, &weaponSelectionSniper, &loadingToGamePlay}) p->go->SetActive(false);
    // An accepted press takes input away from its list panel, and the sniper one is hidden as
    // well, so the panels are put back before the next case.
    for (Panel* p : {&levelSelections, &sniperLevels, &tankLevels}) {
      p->go->SetActive(true);
      p->fade->SetEnabled(true);
      p->group->SetAlpha(1);
      p->raycaster->SetEnabled(true);
    }
    // The advert count and the played sounds add up over the test, so both are cleared to count
    // this press alone.
    ads->interstitials = 0;
    sound->ClearPlayed();
    StagesSelectionWithAnimation::Counter = c.counter;

    PressSelect(c.mode);

    // The click sounds for a refused press too.
    EXPECT_EQ(Played("click"), 1);
    // Only the tank action asks for an advert, and it does so before the lock matters: a locked
    // tank level still counts one.
    EXPECT_EQ(ads->interstitials, c.interstitials);
    if (c.interstitials) {
      // The time scale handed over for after the advert must be 1, so that the game runs on at
      // normal speed.
      EXPECT_FLOAT_EQ(ads->afterAdTimeScale, 1);
    }
    const bool stored = c.level.has_value();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), stored ? *c.level : 99);
    // The conditional reads `c.scene` only for a stored level, so the null of the refused cases
    // never reaches the comparison.
    EXPECT_EQ(PlayerPrefs::GetString("LevelName"), stored ? c.scene : "earlier");
    // The next step opens only for a stored level; the list panel stops taking input.
    const Panel& next = c.mode == Mode::Soldier ? weaponSelection : c.mode == Mode::Sniper ? weaponSelectionSniper
                                                                                          : loadingToGamePlay;
    const Panel& from = c.mode == Mode::Soldier ? levelSelections : c.mode == Mode::Sniper ? sniperLevels : tankLevels;
    EXPECT_EQ(next.go->activeSelf(), stored);
    if (stored) {
      ExpectLeft(from);
      EXPECT_EQ(from.go->activeSelf(), c.mode != Mode::Sniper) << "only the sniper list is also hidden";
    } else {
      ExpectUntouched(from);
      EXPECT_TRUE(from.go->activeSelf());
    }
  }
}

TEST_F(LevelLists, WithoutThePanelHandlerSelectStillStoresAndTheTankStillAsksForAnAdvert) {
  // With no handler there are no panels to open. The loop shows that the storing does not depend
  // on them.
  game::CanvasPanelHandler::Instance = nullptr;
  for (Mode m : {Mode::Soldier, Mode::Sniper, Mode::Tank}) {
    PlayerPrefs::DeleteAll();
    // Entry 0 is open without any completed key, so each mode must store level 1 in the store that
    // was just emptied.
    StagesSelectionWithAnimation::Counter = 0;
    PressSelect(m);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 1);
  }
  // The tank comes last in the loop, so its scene name is the one that remains. The single advert
  // below is its own as well.
  EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "TankMode");
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_FALSE(weaponSelection.go->activeSelf());
  EXPECT_FALSE(loadingToGamePlay.go->activeSelf());
}

TEST_F(LevelLists, AnEntryTapWithTwoModeFlagsUpdatesBothListsAndStopsEveryShine) {
  // Two modes at once: a tap goes through every list whose flag is set, not just the first it
  // finds.
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("TankMode", 1);
  PlayerPrefs::SetInt("FirstTime", 1);
  // Creation leaves the tank button shown, so it is hidden here to make its return visible.
  select[2]->SetActive(false);
  buttons->ButtonLevelSelected(4);
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 4);
  EXPECT_TRUE(select[0]->activeSelf());
  EXPECT_FALSE(select[1]->activeSelf());
  EXPECT_TRUE(select[2]->activeSelf());
  EXPECT_EQ(LitEntries(Mode::Soldier), std::vector<int>{4});
  EXPECT_EQ(LitEntries(Mode::Tank), std::vector<int>{4});
  // Sniper highlights start lit and nothing clears them, so 12 lit entries mean the list was not
  // touched.
  EXPECT_EQ(static_cast<int>(LitEntries(Mode::Sniper).size()), 12) << "the sniper list is left alone";
  for (Mode m : {Mode::Soldier, Mode::Tank})
    for (const auto& e : List(m)) EXPECT_FALSE(e.LevelButton->GetComponent<engine::UIShine>()->enabled());
  for (const auto& e : List(Mode::Sniper)) EXPECT_TRUE(e.LevelButton->GetComponent<engine::UIShine>()->enabled());
  EXPECT_EQ(Played("click"), 2) << "the tap's own click and the weapon panel's as it shows its weapon";
  EXPECT_TRUE(hands[2]->activeSelf()) << "no tutorial after the first run";
  EXPECT_FALSE(hands[3]->activeSelf());
}

TEST_F(LevelLists, OnTheFirstRunASoldierTapMovesTheTutorialHandToSelect) {
  // 0 stands for the first run and 1 for later ones; only the first may move the hand.
  for (int firstTime : {0, 1}) {
    SCOPED_TRACE(firstTime);
    hands[2]->SetActive(true);
    hands[3]->SetActive(false);
    PlayerPrefs::SetInt("FirstTime", firstTime);
    // The sniper tap must come first. The hands are reset only in the outer loop, so after a
    // soldier tap on the first run they would already be moved.
    for (const char* mode : {"SniperMode", "SoldierMode"}) {
      // Both flags are removed before one is set; otherwise the soldier round would run with the
      // sniper flag still on.
      PlayerPrefs::DeleteKey("SoldierMode");
      PlayerPrefs::DeleteKey("SniperMode");
      PlayerPrefs::SetInt(mode, 1);
      buttons->ButtonLevelSelected(0);
      const bool moved = firstTime == 0 && std::string(mode) == "SoldierMode";
      EXPECT_EQ(hands[2]->activeSelf(), !moved) << mode;
      EXPECT_EQ(hands[3]->activeSelf(), moved) << mode;
    }
  }
}

TEST_F(LevelLists, ASoldierTapOpensTheWeaponPanelOnItsFirstWeaponAndSurvivesAGoneShowcase) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("FirstTime", 1);
  // A static index that outlives single panels. It starts away from 0, so the reset to the first
  // weapon shows.
  game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon = 6;
  buttons->ButtonLevelSelected(2);
  EXPECT_EQ(game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon, 0);

  // The handle to the showcase outlives its object: the tap goes on without it.
  game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon = 6;
  // The object goes at once, and the handler's handle then tests as false instead of dangling.
  engine::DestroyImmediate(showcaseObj);
  // Shown by the first tap, so it is hidden again to prove that the second tap gets as far as
  // showing it.
  select[0]->SetActive(false);
  buttons->ButtonLevelSelected(3);
  EXPECT_FALSE(handler->PrimaryWeaponSelectButtonScript);
  // Still 6 because no showcase was there to reset it, while the rest of the tap took effect.
  EXPECT_EQ(game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon, 6);
  EXPECT_TRUE(select[0]->activeSelf());
  EXPECT_EQ(LitEntries(Mode::Soldier), std::vector<int>{3});
  EXPECT_EQ(Played("click"), 3) << "two taps and the weapon panel's click while it was there";
}

TEST_F(LevelLists, AfterASceneChangeTheHoldersStaleShowcaseGivesWayToTheMenusOwn) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("FirstTime", 1);
  // The holder that lives on across loads still names the previous menu's weapon panel.
  auto* holder = Obj("Addressables").Build()->AddComponent<game::LoadAddressables>();
  GameObject* oldPanel = Obj("OldPrimaryWeaponPanel").Build();
  oldPanel->AddComponent<game::Button_Which_Show_Weapon_OneByOne>();
  holder->PrimaryWeapon_SelectButtonScript = oldPanel;
  // Leaves the holder with a handle that was set but whose object is gone, which is the state
  // after a scene change.
  engine::DestroyImmediate(oldPanel);
  // The holder itself must still be registered; without it the tap would have no stale handle to
  // get past and the test would prove nothing.
  ASSERT_TRUE(game::LoadAddressables::Instance2);

  game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon = 6;
  buttons->ButtonLevelSelected(2);
  EXPECT_EQ(game::Button_Which_Show_Weapon_OneByOne::CounterForWeapon, 0) << "the menu's panel opens on its first weapon";
  EXPECT_TRUE(select[0]->activeSelf());
  EXPECT_EQ(LitEntries(Mode::Soldier), std::vector<int>{2});
}

TEST_F(LevelLists, ABrokenSoldierListEndsItsRefreshQuietly) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("Level3Completed", 1);
  // The second entry, so the refresh meets the gap early in the list, after the counter has been
  // set.
  lists->Objs[1].LevelButton = nullptr;  // an entry the scene forgot
  EXPECT_NO_THROW(lists->NewlyActiveLevel());
  // The counter comes from the completed key and is written before the entries are walked, so it
  // holds 3 although the walk broke off.
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 3) << "steps before the failure stay done";
  // Switches to the branch for a finished list, which has to cope with the same missing entry.
  PlayerPrefs::SetInt("Level36Completed", 1);
  EXPECT_NO_THROW(lists->NewlyActiveLevel());
  EXPECT_NO_THROW(buttons->CityLevel_1());
}

TEST_F(LevelLists, AListPanelRefreshesItsListsAndKeepsThemUsableWhileShown) {
  PlayerPrefs::SetInt("SniperMode", 1);
  PlayerPrefs::SetInt("SniperLevel2Completed", 1);
  PlayerPrefs::SetInt("TankMode", 1);
  PlayerPrefs::SetInt("TankLevel5Completed", 1);
  sniperLevels.group->interactable = false;
  tankLevels.group->interactable = false;
  levelSelections.group->interactable = false;
  // Built inactive because the refresh runs on waking and must find the mode flags already set.
  GameObject* focus = Obj("Focus").Inactive().Build(sniperLevels.go->transform());
  auto* f = focus->AddComponent<game::FocusOnNewlyActive>();
  f->SniperMode = true;
  f->TankMode = true;
  focus->SetActive(true);
  EXPECT_TRUE(sniperLevels.group->interactable);
  EXPECT_TRUE(tankLevels.group->interactable);
  // The soldier flag was not set, so that list's group is left as it was.
  EXPECT_FALSE(levelSelections.group->interactable);
  // Two sniper levels done open three entries, and five tank levels done open six.
  ExpectOpenUpTo(Mode::Sniper, 3);
  ExpectOpenUpTo(Mode::Tank, 6);
  // Both refreshes write the same counter: the sniper list sets 2, then the tank list sets 5.
  // Swapping them would change the level a following Select takes.
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 5) << "the tank list refreshes last";

  // Switched off again while the panel is showing: one frame has to turn it back on, so the group
  // is kept usable by the update and not just on waking.
  tankLevels.group->interactable = false;
  w.StepFrames(1);
  EXPECT_TRUE(tankLevels.group->interactable);
}

TEST_F(LevelLists, TheListAnimationFindsTheNearestCanvasGroup) {
  // The inner object has no group of its own, so the one found must belong to the panel above it.
  GameObject* inner = Obj("Inner").Build(levelSelections.go->transform());
  auto* anim = inner->AddComponent<game::LevelSelectionAnimation>();
  w.StepFrames(1);
  EXPECT_EQ(anim->canvasGroup.get(), levelSelections.group);
}

}  // namespace level_selection_test

namespace level_selection_test {

TEST(LevelListsFromAScene, TheListsKennelAndWeaponPanelsTakeTheirWiringFromSceneFiles) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Covers the field shapes the loader must fill: a list of structs holding references, plain
  // references, flags, numbers and a list of vectors. All point by id, also to objects that appear
  // later in the text.
  w.WriteScene("Menu", R"({ "objects": [
    { "id": 1, "name": "LevelLists", "components": [
      { "type": "LevelSelection", "id": 2, "fields": { "Objs": [ { "LevelButton": { "ref": 10 } } ] } },
      { "type": "LevelButtonHandler", "id": 3, "fields": { "SelectButton": { "ref": 11 }, "LoadingPanels": [ { "ref": 11 } ] } },
      { "type": "FocusOnNewlyActive", "id": 4, "fields": { "SoldierMode": true } },
      { "type": "LevelSelectionAnimation", "id": 5 } ] },
    { "id": 10, "name": "Level 1", "children": [ { "id": 12, "name": "Highlight" } ] },
    { "id": 11, "name": "Select" },
    { "id": 20, "name": "Kennel", "components": [
      { "type": "DogSelection", "id": 21, "fields": { "Lock": { "ref": 11 }, "CageInPos": [ [1, 2, 3] ], "smooth": 0.5 } } ] },
    { "id": 30, "name": "Weapons", "components": [
      { "type": "Button_Which_Show_Weapon_OneByOne", "id": 31, "fields": { "SniperWeaponPanel": true, "WeaponInHand": [ { "ref": 10 } ] } } ] } ] })");
  w.world().LoadSceneNow("Menu");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  auto* lists = GameObject::Find("LevelLists");
  ASSERT_NE(lists, nullptr);
  ASSERT_EQ(lists->GetComponent<LevelSelection>()->Objs.size(), 1u);
  EXPECT_EQ(lists->GetComponent<LevelSelection>()->Objs[0].LevelButton.get(), GameObject::Find("Level 1"));
  GameObject* selectButton = lists->GetComponent<LevelButtonHandler>()->SelectButton.get();
  ASSERT_NE(selectButton, nullptr);
  EXPECT_EQ(selectButton->GetName(), "Select");
  // Creation could only hide the button if the reference was filled in first, so this also checks
  // that order.
  EXPECT_FALSE(selectButton->activeSelf()) << "hidden on creation";
  EXPECT_TRUE(lists->GetComponent<game::FocusOnNewlyActive>()->SoldierMode);
  auto* kennel = GameObject::Find("Kennel")->GetComponent<game::DogSelection>();
  EXPECT_FLOAT_EQ(kennel->smooth, 0.5f);
  ASSERT_EQ(kennel->CageInPos.size(), 1u);
  EXPECT_EQ(kennel->CageInPos[0], engine::Vector3(1, 2, 3));
  EXPECT_TRUE(GameObject::Find("Weapons")->GetComponent<game::Button_Which_Show_Weapon_OneByOne>()->SniperWeaponPanel);
  // Scenes bind buttons to methods by name, so each handler has to be registered under exactly
  // this spelling; a renamed method would be caught here.
  for (const char* method : {"ButtonLevelSelected", "CityLevel_1", "SniperModeLevels", "TankModeLevels"})
    EXPECT_NE(engine::Registry::Find("LevelButtonHandler")->FindMethod(method), nullptr) << method;
  for (const char* method : {"NextButton", "PreviousButton", "SelectButton", "NextButtonActive", "PrevButtonActive"})
    EXPECT_NE(engine::Registry::Find("DogSelection")->FindMethod(method), nullptr) << method;
}

}  // namespace level_selection_test

namespace level_selection_test {

// The shipped main menu from a level list to the kennel's hand-over, through its own panels.
TEST(ShippedLevelLists, ALevelGoesThroughTheWeaponPanelsToTheKennelsHandOver) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Progress is stored before the scene loads, so that start-up code already sees it.
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("FirstTime", 1);
  PlayerPrefs::SetInt("Level5Completed", 1);
  w.world().LoadSceneNow("MainMenu");
  w.StepFrames(1);
  LevelSelection* lists = LevelSelection::Instance.get();
  LevelButtonHandler* buttons = LevelButtonHandler::Instance.get();
  game::CanvasPanelHandler* panels = game::CanvasPanelHandler::Instance.get();
  ASSERT_TRUE(lists && buttons && panels);
  // The shipped lists must have the sizes the fixture above uses, or its index cases would not
  // match the real menu.
  ASSERT_EQ(lists->Objs.size(), 37u);
  ASSERT_EQ(lists->SniperLevelObjs.size(), 12u);
  ASSERT_EQ(lists->TanksLevelObjs.size(), 11u);

  lists->NewlyActiveLevel();
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 5);
  for (int i = 0; i < 37; ++i) {
    const auto& e = lists->Objs[i];
    // Level 5 is done, so entries 0 to 5 are open and entry 5 alone is lit. Select then stores
    // level 6, whose scene is "2".
    EXPECT_EQ(e.LevelButton->GetComponent<engine::Button>()->interactable, i <= 5) << i;
    EXPECT_EQ(e.LevelButton->transform()->GetChild(0)->gameObject()->activeSelf(), i == 5) << i;
  }
  buttons->CityLevel_1();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 6);
  EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "2");
  ASSERT_TRUE(panels->WeaponSelection->activeSelf());

  // Finds the showcase somewhere below a page; each weapon page has its own, so the page has to be
  // given.
  auto showcaseOn = [](const engine::Ref<GameObject>& page) {
    return page->GetComponentInChildren<game::Button_Which_Show_Weapon_OneByOne>(true);
  };
  auto* primary = showcaseOn(panels->PrimaryWeapon);
  ASSERT_NE(primary, nullptr);
  // Moving on to the second page is also what stores the first choice. The stored number counts
  // from 1, so the first weapon gives 1.
  primary->SecondaryWeaponActive();
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 1);
  ASSERT_TRUE(panels->SecondaryWeapon->activeInHierarchy());
  auto* pistol = showcaseOn(panels->SecondaryWeapon);
  ASSERT_NE(pistol, nullptr);
  pistol->SelectButton();
  EXPECT_EQ(PlayerPrefs::GetInt("SWeaponSelectedIndex"), 1);

  // The weapon panel's transition hands over to the kennel.
  GameObject* kennelPanel = panels->DogSelection.get();
  ASSERT_NE(kennelPanel, nullptr);
  // The kennel opens at the end of a transition, so frames are stepped until it shows. The limit
  // of 600 turns a transition that never ends into a failed check instead of an endless loop.
  for (int i = 0; i < 600 && !kennelPanel->activeInHierarchy(); ++i) w.StepFrames(1);
  ASSERT_TRUE(kennelPanel->activeInHierarchy());
  // Gives the newly opened kennel time to set itself up before its state is read.
  w.StepFrames(2);
  auto* kennel = kennelPanel->GetComponentInChildren<game::DogSelection>(true);
  ASSERT_NE(kennel, nullptr);
  // The first dog is owned from the start, which is why the lock is hidden at index 0.
  EXPECT_EQ(PlayerPrefs::GetInt("Dog1"), 1);
  EXPECT_EQ(kennel->Counter, 0);
  EXPECT_FALSE(kennel->Lock->activeInHierarchy());
  kennel->NextButton();
  EXPECT_TRUE(kennel->Lock->activeInHierarchy());
  // The second dog is still locked, so this press must store nothing; the missing key below proves
  // it.
  kennel->SelectButton();
  EXPECT_FALSE(PlayerPrefs::HasKey("Dog"));
  kennel->PreviousButton();
  kennel->SelectButton();
  // Counter 0 is stored as dog 1, counting from 1 like the weapons.
  EXPECT_EQ(PlayerPrefs::GetInt("Dog"), 1);
  EXPECT_TRUE(kennelPanel->GetComponent<game::FadeCanvas>()->StartFadeIn);
  // Only errors that name one of these classes fail the test. Other messages from the full shipped
  // scene are not its concern.
  for (const std::string& e : w.Errors())
    for (const char* mine : {"LevelSelection", "LevelButtonHandler", "DogSelection", "Button_Which_Show_Weapon_OneByOne",
                             "FocusOnNewlyActive"})
      EXPECT_EQ(e.find(mine), std::string::npos) << e;
}

}  // namespace level_selection_test
