// The weapon panels on a cut-down menu: what each Buy and Select charges and stores for the
// level's armoury, the points panel when the wallet is short, and the arrows keeping the shown
// index and the shown weapon together.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../frontend/level_selection_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/missions/ScorePoints.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace weapon_panels_test {

using engine::GameObject;
using engine::PlayerPrefs;
using Showcase = game::Button_Which_Show_Weapon_OneByOne;
using testing_support::Obj;

// Indexed by the shown index, not by the W key or by the number stored for the level: PPSH is 6
// here, is owned under "W4" and stores 7. The arrows test compares the name label with these
// entries, so the order is part of what is checked.
const char* const kPrimaryNames[16] = {"M1 Grand", "Kar 98", "Thomson", "MP 40", "Trench Gun", "Sten",
                                       "PPSH",     "STG 44", "Bar",     "FG 42", "MG 42",      "SVT",
                                       "Mosin",    "Bren",   "Arisaka", "Type 100"};

// Builds three showcases over the menu rig. They share one static index, CounterForWeapon, so a
// test sets it right before pressing a button, whichever panel it means to press.
class WeaponPanels : public menu_rig::MenuRig {
 protected:
  Showcase* primary = nullptr;
  Showcase* pistol = nullptr;
  Showcase* sniper = nullptr;
  GameObject* holder = nullptr;
  game::ScorePoints* wallet = nullptr;
  engine::Text* walletText = nullptr;
  engine::Text* primaryName = nullptr;
  // Entry i is the picture expected for shown index i. ShownPicture reads these lists back after a
  // button press.
  std::vector<GameObject*> primaryPictures, pistolPictures;

  void SetUp() override {
    MenuRig::SetUp();
    wallet = Obj("Wallet").Build()->AddComponent<game::ScorePoints>();
    wallet->ScorePanel = Obj("ScorePanel").Inactive().Build();
    wallet->ScorePanel_Sniper = Obj("ScorePanel_Sniper").Inactive().Build();
    wallet->EarnPointsObj = Obj("EarnPoints").Inactive().Build();
    walletText = Obj("WalletText").Build()->AddComponent<engine::Text>();
    wallet->PointsText = walletText;
    weaponSelection.go->SetActive(true);
    weaponSelectionSniper.go->SetActive(true);
    primary = Obj("PrimaryShowcase").Build(primaryWeapon.go->transform())->AddComponent<Showcase>();
    pistol = Obj("PistolShowcase").Build(secondaryWeapon.go->transform())->AddComponent<Showcase>();
    sniper = Obj("SniperShowcase").Build(weaponSelectionSniper.go->transform())->AddComponent<Showcase>();
    sniper->SniperWeaponPanel = true;
    primary->SecondaryWeapon = secondaryWeapon.go;
    holder = Obj("MenuSoldier").Build();
    pistol->PlayerWeaponHolder = holder;
    // The in-hand lists are shorter than the picture lists: 3 against 4 pistols, 11 against 16
    // primaries. The arrows test goes to primary 14 and pistol 4, so browsing has to cope with an
    // index past the end of the in-hand list.
    for (int i = 0; i < 3; ++i) pistol->WeaponInHand.push_back(Obj("Pistol " + std::to_string(i)).Build(holder->transform()));
    for (int i = 0; i < 11; ++i) primary->WeaponInHand.push_back(Obj("Rifle slot " + std::to_string(i)).Build(holder->transform()));
    for (int i = 0; i < 16; ++i) {
      primaryPictures.push_back(Obj(std::string("Picture ") + kPrimaryNames[i]).Build());
      primary->WeaponImgInMainDisplay.push_back(primaryPictures.back());
    }
    for (int i = 0; i < 4; ++i) {
      pistolPictures.push_back(Obj("Pistol picture " + std::to_string(i)).Build());
      pistol->WeaponImgInMainDisplay.push_back(pistolPictures.back());
    }
    primaryName = Obj("Name").Build()->AddComponent<engine::Text>();
    primary->SelectedWeaponName = primaryName;
    // Each panel gets its own Buy and Select pair, so a purchase on one panel can be read without
    // the others touching the same buttons.
    for (Showcase* s : {primary, pistol, sniper}) {
      s->BuyButtonObj = Obj("Buy").Inactive().Build();
      s->SelectButtonObj = Obj("Select").Build();
    }
  }

  // Leaves the primary page as the one that is on. Showing a page can put CounterForWeapon back to
  // 0, so call this before setting the index, not after.
  void ShowPrimaries() {
    primaryWeapon.go->SetActive(true);
    secondaryWeapon.go->SetActive(false);
  }
  void ShowPistols() {
    primaryWeapon.go->SetActive(false);
    secondaryWeapon.go->SetActive(true);
  }
  // Marks weapons as bought by writing 1, the same value a purchase leaves under the key.
  static void Own(const std::vector<const char*>& keys) {
    for (const char* key : keys) PlayerPrefs::SetInt(key, 1);
  }
  // Returns the index of the single active picture, -1 when none is active and -2 when several
  // are. With pictures 2 and 5 on, shown becomes 2 and then -2, and it stays -2 from there, so
  // neither failure can pass for a real index.
  static int ShownPicture(const std::vector<GameObject*>& pictures) {
    int shown = -1;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
};

// One Select press: the index on screen, the keys owned beforehand and the number that must be
// stored. An empty stored means the press must be refused.
struct ChoiceCase {
  int shown;
  std::vector<const char*> owned;
  std::optional<int> stored;
};

TEST_F(WeaponPanels, PrimarySelectStoresTheArmouryNumberOfAnOwnedWeaponAndOpensThePistols) {
  // The stored number is the index plus 1 up to index 10 and the index plus 2 from 11 on, so 10
  // gives 11 and 11 gives 13. Rows that own only other weapons' keys must be refused.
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
    // 99 is not a number any weapon stores, so finding it afterwards proves that a refused Select
    // wrote nothing.
    PlayerPrefs::SetInt("WeaponSelectedIndex", 99);
    Own(c.owned);
    // An accepted Select in the previous row swapped the pages, so the primary page has to be
    // brought back first.
    ShowPrimaries();
    wallet->ScorePanel->SetActive(false);
    sound->ClearPlayed();
    Showcase::CounterForWeapon = c.shown;

    primary->SecondaryWeaponActive();

    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), c.stored.value_or(99));
    EXPECT_EQ(secondaryWeapon.go->activeSelf(), c.stored.has_value());
    EXPECT_EQ(primaryWeapon.go->activeSelf(), !c.stored.has_value());
    // Index 16 is past the last weapon: it is refused like an unpaid one, but there is nothing to
    // sell, so the points panel stays closed.
    EXPECT_EQ(wallet->ScorePanel->activeSelf(), !c.stored && c.shown <= 15) << "a weapon not paid for asks for points";
    // DeleteAll emptied the wallet, so a Select that charged would show here as a negative
    // balance.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 0);
  }
}

TEST_F(WeaponPanels, PistolSelectStoresItsNumberHandsOverToTheKennelAndAsksForAnAdvert) {
  // Pistols store the index plus 1 without a gap. The last two rows are an unowned pistol whose
  // neighbour is owned, and an index past the four pistols.
  const ChoiceCase cases[] = {
      {0, {}, 1}, {1, {"SW1"}, 2}, {2, {"SW2"}, 3}, {3, {"SW3"}, 4}, {2, {"SW1"}, std::nullopt}, {4, {"SW3"}, std::nullopt},
  };
  ShowPistols();
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::DeleteAll();
    Own(c.owned);
    // An accepted Select raises this flag. Left raised, it would make a later refused row look
    // accepted.
    weaponSelection.fade->StartFadeIn = false;
    wallet->ScorePanel->SetActive(false);
    holder->SetActive(true);
    ads->interstitials = 0;
    Showcase::CounterForWeapon = c.shown;

    pistol->SelectButton();

    EXPECT_EQ(PlayerPrefs::HasKey("SWeaponSelectedIndex"), c.stored.has_value());
    // A refused row holds no number, and reading an empty optional is undefined, so the value is
    // compared only when there is one.
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetInt("SWeaponSelectedIndex"), *c.stored);
    }
    EXPECT_EQ(weaponSelection.fade->StartFadeIn, c.stored.has_value());
    EXPECT_EQ(holder->activeSelf(), !c.stored.has_value()) << "the menu soldier leaves with the panel";
    EXPECT_EQ(wallet->ScorePanel->activeSelf(), !c.stored && c.shown <= 3);
    EXPECT_EQ(ads->interstitials, 1) << "even when the points panel opened instead";
    EXPECT_FLOAT_EQ(ads->afterAdTimeScale, 1);
  }
}

TEST_F(WeaponPanels, SniperSelectStoresTheRifleAndOpensTheLoadingScreen) {
  const ChoiceCase cases[] = {{0, {}, 1},
                              {1, {"SniperW1"}, 2},
                              {2, {"SniperW2"}, 3},
                              {2, {"SniperW1"}, std::nullopt},
                              {3, {"SniperW1", "SniperW2"}, std::nullopt}};  // no rifle shown: the level waits
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::DeleteAll();
    Own(c.owned);
    // An accepted row ends with this panel off and the loading screen on. Both are put back, along
    // with the fade, alpha and raycaster, so that each row starts from the same open panel.
    weaponSelectionSniper.go->SetActive(true);
    weaponSelectionSniper.fade->SetEnabled(true);
    weaponSelectionSniper.group->SetAlpha(1);
    weaponSelectionSniper.raycaster->SetEnabled(true);
    loadingToGamePlay.go->SetActive(false);
    wallet->ScorePanel->SetActive(false);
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
    // Select and Buy open different panels on the rifle page: a refused Select opens ScorePanel,
    // while a refused SniperBuyButton opens ScorePanel_Sniper. Index 3 has no rifle, so it opens
    // neither.
    EXPECT_EQ(wallet->ScorePanel->activeSelf(), !c.stored && c.shown <= 2) << "the Select's panel, not the twin";
    EXPECT_FALSE(wallet->ScorePanel_Sniper->activeSelf());
  }
}

// The order matters: the Buy test casts these values to an index into selectedKey, so a new entry
// needs its key at the same place there.
enum class List { Primary, Pistol, Sniper };

TEST_F(WeaponPanels, BuyChargesOnlyAnUnownedWeaponAndStoresItsArmouryNumber) {
  struct Case {
    const char* what;
    List list;
    int shown;
    float wallet;
    std::vector<const char*> owned;
    const char* key;         // the key a purchase sets; null for the free weapon
    float walletAfter;
    std::optional<int> stored;  // the list's selected-index value afterwards; none: untouched
    bool pointsPanel;
  };
  // The price is the wallet before minus the wallet after: 2000 - 280 makes the Trench Gun 1720,
  // and 600 - 40 makes the third pistol 560. An owned weapon costs nothing but still has its
  // number stored, and an index past the list neither charges nor opens the points panel.
  const Case cases[] = {
      {"exact price leaves 0", List::Primary, 2, 650, {}, "W2", 0, 3, false},
      {"Trench Gun by its button's key", List::Primary, 4, 2000, {}, "W5", 280, 5, false},
      {"PPSH by its button's key", List::Primary, 6, 1400, {}, "W4", 0, 7, false},
      {"Type 100 stores 17", List::Primary, 15, 1500, {}, "W15", 300, 17, false},
      {"Arisaka stores 16", List::Primary, 14, 600, {}, "W14", 0, 16, false},
      {"owned with an empty wallet", List::Primary, 13, 0, {"W13"}, "W13", 0, 15, false},
      {"one point short", List::Primary, 10, 3149, {}, nullptr, 3149, std::nullopt, true},
      {"another weapon owned does not help", List::Primary, 3, 0, {"W1", "W2"}, nullptr, 0, std::nullopt, true},
      {"past the list", List::Primary, 16, 9999, {}, nullptr, 9999, std::nullopt, false},
      {"pistol", List::Pistol, 2, 600, {}, "SW2", 40, 3, false},
      {"pistol short", List::Pistol, 1, 199, {}, nullptr, 199, std::nullopt, true},
      {"rifle", List::Sniper, 2, 3600, {}, "SniperW2", 0, 3, false},
      {"owned rifle", List::Sniper, 1, 5, {"SniperW1"}, "SniperW1", 5, 2, false},
      {"rifle short", List::Sniper, 1, 1799, {}, nullptr, 1799, std::nullopt, true},
  };
  const char* const selectedKey[] = {"WeaponSelectedIndex", "SWeaponSelectedIndex", "SniperWeaponSelectedIndex"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("Points", c.wallet);
    Own(c.owned);
    if (c.list == List::Pistol) {
      ShowPistols();
    } else {
      ShowPrimaries();
    }
    Showcase& panel = c.list == List::Primary ? *primary : c.list == List::Pistol ? *pistol : *sniper;
    for (GameObject* p : {wallet->ScorePanel.get(), wallet->ScorePanel_Sniper.get()}) p->SetActive(false);
    // Starting with Buy on and Select off means that the swap checked below can come only from the
    // purchase.
    panel.BuyButtonObj->SetActive(true);
    panel.SelectButtonObj->SetActive(false);
    // A marker text: if it survives, the wallet label was not rewritten.
    walletText->text = "before";
    Showcase::CounterForWeapon = c.shown;

    if (c.list == List::Sniper) {
      panel.SniperBuyButton();
    } else {
      panel.BuyButton();
    }

    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), c.walletAfter);
    if (c.key) {
      EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
    }
    const char* key = selectedKey[static_cast<int>(c.list)];
    EXPECT_EQ(PlayerPrefs::HasKey(key), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetInt(key), *c.stored);
      EXPECT_TRUE(panel.SelectButtonObj->activeSelf()) << "bought: Select takes over";
      EXPECT_FALSE(panel.BuyButtonObj->activeSelf());
    }
    // The label is expected to change only when points were spent, as a whole number without
    // decimals: 2000 down to 280 reads "280", while an owned weapon or a refusal leaves "before".
    EXPECT_EQ(walletText->text, c.wallet != c.walletAfter ? std::to_string(static_cast<int>(c.walletAfter)) : "before");
    GameObject* expectedPanel = c.list == List::Sniper ? wallet->ScorePanel_Sniper.get() : wallet->ScorePanel.get();
    EXPECT_EQ(expectedPanel->activeSelf(), c.pointsPanel);
  }
}

TEST_F(WeaponPanels, BuyingEveryPrimaryInTurnChargesEachOnceAndNeverStoresTwelve) {
  ShowPrimaries();
  PlayerPrefs::SetFloat("Points", 100000);
  std::set<int> stored;
  for (int round = 0; round < 2; ++round) {
    // Index 0 is left out because its Buy costs nothing and opens the pistol page, which would end
    // the run through the primaries.
    for (int w = 1; w <= 15; ++w) {
      Showcase::CounterForWeapon = w;
      primary->BuyButton();
      stored.insert(PlayerPrefs::GetInt("WeaponSelectedIndex"));
    }
  }
  // The fifteen prices once: the second round is on owned weapons.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 100000 - 23400);
  // Fifteen weapons give fifteen different numbers, and the second round must add none. 12 is the
  // gap between index 10, which stores 11, and index 11, which stores 13.
  EXPECT_EQ(stored, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}));
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(PlayerPrefs::GetInt("W" + std::to_string(n)), 1) << n;
}

TEST_F(WeaponPanels, BuyOnTheFirstWeaponChoosesItWithoutTheWallet) {
  PlayerPrefs::SetFloat("Points", 50);
  ShowPrimaries();
  Showcase::CounterForWeapon = 0;
  primary->BuyButton();
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 1);
  EXPECT_TRUE(secondaryWeapon.go->activeSelf()) << "the pistols open at once, as with Select";
  EXPECT_FALSE(primaryWeapon.go->activeSelf());

  Showcase::CounterForWeapon = 0;
  pistol->BuyButton();
  EXPECT_EQ(PlayerPrefs::GetInt("SWeaponSelectedIndex"), 1);
  EXPECT_TRUE(weaponSelection.fade->StartFadeIn);
  // Checked after both free choices, so neither the primary nor the pistol may have touched the 50
  // points.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 50);
}

TEST_F(WeaponPanels, TheLockIconGoesOnlyWhenTheShownWeaponIsOwned) {
  primary->LockObj = Obj("Lock").Build();
  ShowPrimaries();
  Own({"W1"});
  PlayerPrefs::SetFloat("Points", 100);
  Showcase::CounterForWeapon = 3;  // MP 40 at 1000
  primary->BuyButton();
  EXPECT_TRUE(primary->LockObj->activeSelf()) << "Kar 98 owned says nothing about MP 40";
  PlayerPrefs::SetFloat("Points", 1000);
  // The refused purchase left the index on 3, so this second press is for the same weapon, now
  // with exactly its price in the wallet.
  primary->BuyButton();
  EXPECT_FALSE(primary->LockObj->activeSelf());
}

TEST_F(WeaponPanels, TheArrowsBrowseEachListRoundShowingTheWeaponTheyReach) {
  struct Browse {
    bool pistols;
    int from;
    int next;
    int previous;
  };
  // Next turns back to 0 from primary 10 and pistol 2, and also from any later index in these
  // rows. Previous from 0 goes to 10 or 2, but from a later index it goes down by one, as 13 to 12
  // or pistol 5 to 4.
  const Browse cases[] = {{false, 0, 1, 10}, {false, 10, 0, 9}, {false, 13, 0, 12}, {false, 15, 0, 14},
                          {true, 0, 1, 2},   {true, 2, 0, 1},   {true, 3, 0, 2},    {true, 5, 0, 4}};
  for (const Browse& c : cases) {
    SCOPED_TRACE(std::string(c.pistols ? "pistol " : "primary ") + std::to_string(c.from));
    primaryWeapon.go->SetActive(!c.pistols);
    secondaryWeapon.go->SetActive(c.pistols);
    Showcase& panel = c.pistols ? *pistol : *primary;
    for (int step = 0; step < 2; ++step) {
      // Set again for the second step, because Next has already moved the index.
      Showcase::CounterForWeapon = c.from;
      if (step == 0) {
        panel.NextButton();
      } else {
        panel.PreviousButton();
      }
      const int expected = step == 0 ? c.next : c.previous;
      EXPECT_EQ(Showcase::CounterForWeapon, expected) << (step == 0 ? "next" : "previous");
      if (!c.pistols) {
        EXPECT_EQ(ShownPicture(primaryPictures), expected);
        // Previous from pistol 5 reaches 4, which has no picture, so there only the index is
        // checked.
        EXPECT_EQ(primaryName->text, kPrimaryNames[expected]);
      } else if (expected < 4) {
        EXPECT_EQ(ShownPicture(pistolPictures), expected);
      }
    }
  }
  // Previous does nothing while neither list is shown.
  primaryWeapon.go->SetActive(false);
  secondaryWeapon.go->SetActive(false);
  Showcase::CounterForWeapon = 1;
  pistol->PreviousButton();
  EXPECT_EQ(Showcase::CounterForWeapon, 1);
}

TEST_F(WeaponPanels, TheEarnPromptAsksOnlyWhenTheWalletIsShortOfThePrice) {
  ShowPrimaries();
  struct Case {
    float wallet;
    bool next;
    bool prompt;
  };
  // Thomson (650) reached from M1 Grand with Next and from MP 40 with Previous.
  const Case cases[] = {{649, true, true}, {650, true, false}, {649, false, true}, {650, false, false}};
  // The prompt is not reset between rows. The expected values alternate, so from the second row on
  // each press has to change what the row before left.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wallet) + (c.next ? " next" : " previous"));
    PlayerPrefs::SetFloat("Points", c.wallet);
    // Next starts from index 1 and Previous from index 3, so both land on Thomson at 2, one point
    // short of its price and then exactly at it.
    Showcase::CounterForWeapon = c.next ? 1 : 3;
    if (c.next) {
      primary->NextButton();
    } else {
      primary->PreviousButton();
    }
    ASSERT_EQ(Showcase::CounterForWeapon, 2);
    EXPECT_TRUE(primary->BuyButtonObj->activeSelf());
    EXPECT_EQ(wallet->EarnPointsObj->activeSelf(), c.prompt);
  }
}

TEST_F(WeaponPanels, ShowingAPanelStartsItsListAtTheFirstWeapon) {
  Showcase::CounterForWeapon = 7;
  secondaryWeapon.go->SetActive(true);
  EXPECT_EQ(Showcase::CounterForWeapon, 0);
  EXPECT_EQ(Showcase::Instance.get(), pistol);
  // The index is reset twice: at once when the page is switched on, and again in its first frame.
  // A value written in between, like this 5, is lost, so a test that steps a frame after showing a
  // page must set the index after that frame.
  Showcase::CounterForWeapon = 5;
  w.StepFrames(1);
  EXPECT_EQ(Showcase::CounterForWeapon, 0);
}

}  // namespace weapon_panels_test
