// The weapon panels on the way to a level: each Select stores the shown weapon's number for the
// level's armoury (owned weapons only) and moves the menu on; the arrows browse each list round.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../frontend/level_selection_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace weapon_panels_test {

using engine::GameObject;
using engine::PlayerPrefs;
using Showcase = game::Button_Which_Show_Weapon_OneByOne;
using testing_support::Obj;

// Three Showcase components sit on panels of the shared menu rig. CounterForWeapon is static, so
// the three share one browse index, and each test sets it right before the call it checks.
class WeaponPanels : public menu_rig::MenuRig {
 protected:
  Showcase* primary = nullptr;
  Showcase* pistol = nullptr;
  Showcase* sniper = nullptr;
  GameObject* holder = nullptr;

  void SetUp() override {
    MenuRig::SetUp();
    weaponSelection.go->SetActive(true);
    weaponSelectionSniper.go->SetActive(true);
    primary = Obj("PrimaryShowcase").Build(primaryWeapon.go->transform())->AddComponent<Showcase>();
    pistol = Obj("PistolShowcase").Build(secondaryWeapon.go->transform())->AddComponent<Showcase>();
    sniper = Obj("SniperShowcase").Build(weaponSelectionSniper.go->transform())->AddComponent<Showcase>();
    sniper->SniperWeaponPanel = true;
    // Gives the primary panel the object that its select opens; the first test checks this through
    // secondaryWeapon becoming active.
    primary->SecondaryWeapon = secondaryWeapon.go;
    holder = Obj("MenuSoldier").Build();
    pistol->PlayerWeaponHolder = holder;
    for (int i = 0; i < 3; ++i) pistol->WeaponInHand.push_back(Obj("Pistol " + std::to_string(i)).Build(holder->transform()));
  }

  // The pistol panel is shown last, and showing it puts CounterForWeapon back to 0, so a caller
  // has to set the counter after this call.
  void ShowPistols() {
    primaryWeapon.go->SetActive(false);
    secondaryWeapon.go->SetActive(true);
  }
};

// One select: the index on show, the preference keys set to 1 beforehand, and the number that must
// be stored. An empty stored means the select has to be refused.
struct ChoiceCase {
  int shown;
  std::vector<const char*> owned;
  std::optional<int> stored;
};

TEST_F(WeaponPanels, PrimarySelectStoresTheArmouryNumberOfAnOwnedWeaponAndOpensThePistols) {
  // Up to index 10 the stored number is the index plus 1 (10 gives 11). From 11 on it is the index
  // plus 2 (11 gives 13, 14 gives 16). The owned key does not always carry the index: 4 needs W5
  // and 6 needs W4. The refused rows own keys that belong to other weapons.
  const ChoiceCase cases[] = {
      {0, {}, 1},                  // M1 Grand is free
      {1, {"W1"}, 2},
      {4, {"W5"}, 5},              // Trench Gun is bought under its button's place
      {4, {"W4"}, std::nullopt},
      {6, {"W4"}, 7},              // PPSH
      {10, {"W10"}, 11},
      {11, {"W11"}, 13},           // no weapon stores 12
      {14, {"W14"}, 16},
      {15, {"W15"}, 17},
      {3, {"W1", "W2"}, std::nullopt},
      {16, {"W15"}, std::nullopt},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::DeleteAll();
    // None of the cases stores 99, so finding it afterwards means that the select wrote nothing.
    PlayerPrefs::SetInt("WeaponSelectedIndex", 99);
    for (const char* key : c.owned) PlayerPrefs::SetInt(key, 1);
    // An accepted case leaves the pistols open, so both panels go back to their starting state
    // before the next one.
    primaryWeapon.go->SetActive(true);
    secondaryWeapon.go->SetActive(false);
    sound->ClearPlayed();
    // Set after the panels are switched, because showing a panel can reset the counter to 0.
    Showcase::CounterForWeapon = c.shown;

    primary->SecondaryWeaponActive();

    // The click is expected for a refused select as well.
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), c.stored.value_or(99));
    EXPECT_EQ(secondaryWeapon.go->activeSelf(), c.stored.has_value());
    EXPECT_EQ(primaryWeapon.go->activeSelf(), !c.stored.has_value());
  }
}

TEST_F(WeaponPanels, PistolSelectStoresItsNumberHandsOverToTheKennelAndAsksForAnAdvert) {
  // The stored number is the index plus 1, and index 0 needs no key. Each other index needs the SW
  // key with its own number, so index 2 with only SW1 is refused, and so is index 4 with only SW3.
  const ChoiceCase cases[] = {
      {0, {}, 1}, {1, {"SW1"}, 2}, {2, {"SW2"}, 3}, {3, {"SW3"}, 4}, {2, {"SW1"}, std::nullopt}, {4, {"SW3"}, std::nullopt},
  };
  ShowPistols();
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::DeleteAll();
    for (const char* key : c.owned) PlayerPrefs::SetInt(key, 1);
    // An accepted select changes the fade flag and the holder, and each select adds an advert, so
    // all three are put back for every case.
    weaponSelection.fade->StartFadeIn = false;
    holder->SetActive(true);
    ads->interstitials = 0;
    Showcase::CounterForWeapon = c.shown;

    pistol->SelectButton();

    // DeleteAll has removed the key, so its presence alone tells whether this select stored
    // anything.
    EXPECT_EQ(PlayerPrefs::HasKey("SWeaponSelectedIndex"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetInt("SWeaponSelectedIndex"), *c.stored);
    }
    EXPECT_EQ(weaponSelection.fade->StartFadeIn, c.stored.has_value());
    EXPECT_EQ(holder->activeSelf(), !c.stored.has_value()) << "the menu soldier leaves with the panel";
    // One advert is asked for whether the weapon was accepted or refused.
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_FLOAT_EQ(ads->afterAdTimeScale, 1);
  }
}

TEST_F(WeaponPanels, SniperSelectStoresTheRifleAndOpensTheLoadingScreen) {
  // Same pattern as the pistols: index 0 is free, and index 2 needs SniperW2, so owning just
  // SniperW1 stores nothing.
  const ChoiceCase cases[] = {{0, {}, 1}, {1, {"SniperW1"}, 2}, {2, {"SniperW2"}, 3}, {2, {"SniperW1"}, std::nullopt}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::DeleteAll();
    for (const char* key : c.owned) PlayerPrefs::SetInt(key, 1);
    // An accepted select takes this panel away and opens the loading screen, so the whole panel
    // state is restored before the counter is set.
    weaponSelectionSniper.go->SetActive(true);
    weaponSelectionSniper.fade->SetEnabled(true);
    weaponSelectionSniper.group->SetAlpha(1);
    weaponSelectionSniper.raycaster->SetEnabled(true);
    loadingToGamePlay.go->SetActive(false);
    Showcase::CounterForWeapon = c.shown;

    sniper->SniperWeaponActive();

    EXPECT_EQ(PlayerPrefs::HasKey("SniperWeaponSelectedIndex"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetInt("SniperWeaponSelectedIndex"), *c.stored);
      ExpectLeft(weaponSelectionSniper);
    } else {
      ExpectUntouched(weaponSelectionSniper);
    }
    EXPECT_EQ(loadingToGamePlay.go->activeSelf(), c.stored.has_value());
    EXPECT_EQ(weaponSelectionSniper.go->activeSelf(), !c.stored.has_value());
  }
}

TEST_F(WeaponPanels, TheArrowsBrowseEachListRound) {
  struct Browse {
    bool pistols;
    int from;
    int next;
    int previous;
  };
  // The primary arrows wrap between 0 and 10, the pistol arrows between 0 and 2. An index past the
  // end, such as 13 or pistol 3, goes to 0 on next and simply one down on previous.
  const Browse cases[] = {{false, 0, 1, 10}, {false, 10, 0, 9}, {false, 13, 0, 12},
                          {true, 0, 1, 2},   {true, 2, 0, 1},   {true, 3, 0, 2}};
  for (const Browse& c : cases) {
    SCOPED_TRACE(std::string(c.pistols ? "pistol " : "primary ") + std::to_string(c.from));
    primaryWeapon.go->SetActive(!c.pistols);
    secondaryWeapon.go->SetActive(c.pistols);
    Showcase& panel = c.pistols ? *pistol : *primary;
    Showcase::CounterForWeapon = c.from;
    panel.NextButton();
    EXPECT_EQ(Showcase::CounterForWeapon, c.next);
    // NextButton has moved the shared counter, so it is put back to let both arrows start from the
    // same index.
    Showcase::CounterForWeapon = c.from;
    panel.PreviousButton();
    EXPECT_EQ(Showcase::CounterForWeapon, c.previous);
  }
  // Previous does nothing while neither list is shown.
  primaryWeapon.go->SetActive(false);
  secondaryWeapon.go->SetActive(false);
  // Index 1 lies inside both lists, so a browse in either of them would move it.
  Showcase::CounterForWeapon = 1;
  pistol->PreviousButton();
  EXPECT_EQ(Showcase::CounterForWeapon, 1);
}

TEST_F(WeaponPanels, ShowingAPanelStartsItsListAtTheFirstWeapon) {
  Showcase::CounterForWeapon = 7;
  secondaryWeapon.go->SetActive(true);
  EXPECT_EQ(Showcase::CounterForWeapon, 0);
  EXPECT_EQ(Showcase::Instance.get(), pistol);
  // The reset happens twice: once on activation, and again by the end of the next frame. A counter
  // set between the two is lost.
  Showcase::CounterForWeapon = 5;
  w.StepFrames(1);
  EXPECT_EQ(Showcase::CounterForWeapon, 0);
}

}  // namespace weapon_panels_test
