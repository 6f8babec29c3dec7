// The shop on the shipped main menu: each panel opens on the best weapon owned, the buy hint
// points at the weapon the player can now afford, list taps price the weapon on its own button,
// the arrows keep the shown index and the shown weapon together, the stat bars follow the index
// and the menu soldier's left hand holds the weapon's grip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/missions/ScorePoints.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"
#include "game/showcase/WeaponInfo.h"
#include "game/showcase/WeaponSelectionIK.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace shop_menu_test {

using engine::GameObject;
using engine::PlayerPrefs;
using Showcase = game::Button_Which_Show_Weapon_OneByOne;

const std::string kPrimary = "WeaponSelection/PrimaryWeapon/Primary Showcase/";
const std::string kPistol = "WeaponSelection/SecondaryWeapon/Pistol Showcase/";
const std::string kSniper = "WeaponSelectionSniper/Sniper Showcase/";

class ShopMenu : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  game::CanvasPanelHandler* handler = nullptr;

  // The menu (loaded afresh) with these preferences, its soldier weapon panel (or the sniper one)
  // just shown.
  void Open(const std::vector<std::pair<const char*, int>>& keys, float points, bool sniper = false) {
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::SetFloat("Points", points);
    w.world().LoadSceneNow("MainMenu");
    w.StepFrames(1);
    handler = game::CanvasPanelHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    (sniper ? handler->WeaponSelectionSniper : handler->WeaponSelection)->SetActive(true);
    w.StepFrames(1);
  }

  static GameObject* At(const std::string& path) {
    engine::Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static bool Tap(const std::string& path) {
    GameObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->GetComponent<engine::Button>()->Click();
  }
  static std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
  static Showcase& Panel(const std::string& prefix) {
    return *At(prefix.substr(0, prefix.size() - 1))->GetComponent<Showcase>();
  }
  static std::string ListButton(const std::string& prefix, int position) {
    return prefix + "Scroll View/Viewport/Content/Weapon " + std::to_string(position + 1);
  }
  // Which list buttons are lit, and which picture shows in the stat panel.
  static std::vector<int> Lit(const Showcase& s) {
    std::vector<int> lit;
    for (size_t i = 0; i < s.ButtonWeaponObj.size(); ++i)
      if (s.ButtonWeaponObj[i]->transform()->GetChild(3)->gameObject()->activeSelf()) lit.push_back(static_cast<int>(i));
    return lit;
  }
  static std::vector<int> Shown(const std::vector<engine::Ref<GameObject>>& objs) {
    std::vector<int> on;
    for (size_t i = 0; i < objs.size(); ++i)
      if (objs[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  }
};

TEST_F(ShopMenu, EachPanelOpensOnTheBestWeaponOwned) {
  struct Case {
    std::vector<std::pair<const char*, int>> owned;
    bool sniper;
    bool pistols;
    int index;
    int position;  // of its list button
    const char* name;
  };
  const Case cases[] = {
      {{}, false, false, 0, 0, "M1 Grand"},
      {{{"W10", 1}, {"W13", 1}}, false, false, 10, 10, "MG 42"},
      {{{"W13", 1}, {"W9", 1}, {"W1", 1}}, false, false, 13, 13, "Bren"},
      {{{"W15", 1}, {"W6", 1}}, false, false, 15, 15, "Type 100"},
      {{{"W6", 1}, {"W4", 1}}, false, false, 5, 6, "Sten"},  // Sten sits on the button at 6
      {{{"W1", 1}, {"W11", 1}}, false, false, 1, 1, "Kar 98"},
      {{{"W10", 2}, {"W11", 1}}, false, false, 11, 11, "SVT"},  // only a 1 counts as bought here
      {{}, false, true, 0, 0, nullptr},
      {{{"SW1", 1}, {"SW3", 1}}, false, true, 1, 1, nullptr},
      {{{"SW3", 1}}, false, true, 3, 3, nullptr},
      {{{"SW2", 1}, {"SW1", 1}}, false, true, 2, 2, nullptr},
      {{}, true, false, 0, 0, "Springfield"},
      {{{"SniperW1", 1}, {"SniperW2", 1}}, true, false, 2, 2, "Kar 98"},
      {{{"SniperW1", 1}}, true, false, 1, 1, "Mosin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sniper ? "sniper " : c.pistols ? "pistol " : "primary ") + std::to_string(c.index));
    PlayerPrefs::DeleteAll();
    Open(c.owned, 0, c.sniper);
    if (c.pistols) {
      ASSERT_TRUE(Tap(kPrimary + "Select"));  // M1 Grand is free: on to the pistols
      w.StepFrames(1);
    }
    const std::string& prefix = c.sniper ? kSniper : c.pistols ? kPistol : kPrimary;
    Showcase& panel = Panel(prefix);
    EXPECT_EQ(Showcase::CounterForWeapon, c.index);
    EXPECT_EQ(Showcase::Instance.get(), &panel);
    EXPECT_EQ(Lit(panel), std::vector<int>{c.position});
    EXPECT_EQ(Shown(panel.WeaponImgInMainDisplay), std::vector<int>{c.index}) << "the model in the soldier's hands";
    EXPECT_EQ(Shown(panel.WeaponImgInWeaponInfo), std::vector<int>{c.index});
    if (c.name) {
      EXPECT_EQ(TextAt(prefix + "WeaponName"), c.name);
    }
    EXPECT_FALSE(panel.LockObj->activeSelf()) << "an owned weapon shows no lock";
    EXPECT_FALSE(panel.LockText->transform()->parent()->gameObject()->activeSelf());
  }
}

TEST_F(ShopMenu, TheBuyHintPointsAtTheFirstWeaponThePlayerCanNowAfford) {
  struct Case {
    std::vector<std::pair<const char*, int>> keys;
    float points;
    int position;  // of the hinted button; -1 for no hint
  };
  const Case cases[] = {
      {{{"Level2Completed", 1}}, 650, 2},                                        // Thomson
      {{{"Level2Completed", 1}}, 649, -1},
      {{{"Level2Completed", 1}, {"W2", 1}}, 5000, -1},                           // bought; Level6 not done
      {{{"Level2Completed", 1}, {"W2", 1}, {"Level6Completed", 1}}, 1400, 4},   // PPSH on the button at 4
      {{{"W2", 1}, {"W4", 1}, {"Level10Completed", 1}}, 2050, 6},               // Sten on the button at 6
      {{{"Level2Completed", 1}, {"Level27Completed", 1}}, 5000, 2},             // the first rule wins
      {{{"W2", 2}, {"Level2Completed", 1}}, 650, 2},                             // the hint wants a 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    PlayerPrefs::DeleteAll();
    Open(c.keys, c.points);
    Showcase& panel = Panel(kPrimary);
    GameObject* cross = panel.CrossBuyButton.get();
    std::vector<int> taking;
    for (size_t i = 0; i < panel.ButtonWeaponObj.size(); ++i)
      if (panel.ButtonWeaponObj[i]->GetComponent<engine::Button>()->interactable) taking.push_back(static_cast<int>(i));
    if (c.position < 0) {
      EXPECT_FALSE(cross->activeSelf());
      EXPECT_EQ(taking.size(), 16u);
      EXPECT_TRUE(panel.SelectButtonObj->activeSelf());
      continue;
    }
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_EQ(cross->transform()->parent()->gameObject(), panel.ButtonWeaponObj[c.position].get());
    EXPECT_EQ(taking, std::vector<int>{c.position}) << "only the hinted button takes input";
    EXPECT_TRUE(panel.ButtonWeaponObj[c.position]->transform()->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(panel.BuyButtonObj->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(panel.SelectButtonObj->activeSelf());

    // Declining gives every button back and opens on the best owned weapon with Select.
    ASSERT_TRUE(cross->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_FALSE(panel.BuyButtonObj->activeSelf());
    EXPECT_TRUE(panel.SelectButtonObj->activeSelf());
    EXPECT_FALSE(panel.ButtonWeaponObj[c.position]->transform()->GetChild(2)->gameObject()->activeSelf());
    for (auto& b : panel.ButtonWeaponObj) EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
  }
}

TEST_F(ShopMenu, TakingTheHintBuysTheWeaponAndTheSelectLeavesWithIt) {
  Open({{"Level2Completed", 1}}, 700);
  Showcase& panel = Panel(kPrimary);
  ASSERT_TRUE(Tap(ListButton(kPrimary, 2)));
  ASSERT_TRUE(Tap(kPrimary + "Buy"));
  EXPECT_FALSE(panel.CrossBuyButton->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("W2"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 50);
  EXPECT_EQ(TextAt("WeaponSelection/Points/Value"), "50");
  for (auto& b : panel.ButtonWeaponObj) EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
  ASSERT_TRUE(Tap(kPrimary + "Select"));
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 3);
  EXPECT_TRUE(handler->SecondaryWeapon->activeSelf());
}

// The buy hint belongs to the primary page: the pistol page, made while the primary page is still
// on, opens with every pistol button and Select, on the best pistol owned, and again so when shown
// a second time.
TEST_F(ShopMenu, ThePistolPageTakesNoBuyHintFromThePrimaryPage) {
  struct Case {
    std::vector<std::pair<const char*, int>> keys;
    float points;
    int hint;  // the primary page's hinted button
  };
  const Case cases[] = {
      {{{"Level2Completed", 1}, {"SW1", 1}}, 700, 2},                                       // Thomson
      {{{"Level2Completed", 1}, {"W2", 1}, {"Level6Completed", 1}, {"SW1", 1}}, 1500, 4},  // PPSH
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    PlayerPrefs::DeleteAll();
    Open(c.keys, c.points);
    Showcase& primary = Panel(kPrimary);
    ASSERT_TRUE(primary.CrossBuyButton->activeSelf());
    ASSERT_EQ(primary.CrossBuyButton->transform()->parent()->gameObject(), primary.ButtonWeaponObj[c.hint].get());
    ASSERT_TRUE(primary.CrossBuyButton->GetComponent<engine::Button>()->Click());
    for (int shown = 0; shown < 2; ++shown) {
      SCOPED_TRACE(shown == 0 ? "first" : "again");
      ASSERT_TRUE(Tap(kPrimary + "Select"));
      w.StepFrames(1);
      ASSERT_TRUE(handler->SecondaryWeapon->activeSelf());
      Showcase& pistol = Panel(kPistol);
      EXPECT_EQ(Showcase::CounterForWeapon, 1) << "the best pistol owned";
      EXPECT_EQ(Lit(pistol), std::vector<int>{1});
      EXPECT_TRUE(pistol.SelectButtonObj->activeSelf());
      EXPECT_FALSE(pistol.BuyButtonObj->activeSelf());
      if (pistol.CrossBuyButton) {
        EXPECT_FALSE(pistol.CrossBuyButton->activeSelf());
      }
      for (auto& b : pistol.ButtonWeaponObj) EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
      ASSERT_TRUE(Tap(kPistol + "Select"));
      EXPECT_EQ(PlayerPrefs::GetInt("SWeaponSelectedIndex"), 2);
      EXPECT_EQ(PlayerPrefs::GetInt("SW2"), 0) << "nothing bought";
      EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), c.points);
      // Back to the primary page for the second showing.
      ASSERT_TRUE(Tap("WeaponSelection/SecondaryWeapon/Back"));
      w.StepFrames(1);
    }
  }
}

TEST_F(ShopMenu, AListTapPricesTheWeaponOnItsOwnButtonOrOffersSelectWhenOwned) {
  Open({{"W13", 1}, {"W1", 1}}, 1000);
  Showcase& panel = Panel(kPrimary);
  GameObject* price = panel.LockText->transform()->parent()->gameObject();
  // PPSH's button is at position 4; its lock marker is entry 6 and its key "W4".
  ASSERT_TRUE(Tap(ListButton(kPrimary, 4)));
  EXPECT_EQ(Showcase::CounterForWeapon, 6);
  EXPECT_EQ(TextAt(kPrimary + "WeaponName"), "PPSH");
  EXPECT_TRUE(panel.BuyButtonObj->activeSelf());
  EXPECT_FALSE(panel.SelectButtonObj->activeSelf());
  EXPECT_TRUE(panel.LockObj->activeSelf());
  EXPECT_TRUE(price->activeSelf());
  EXPECT_EQ(price->transform()->parent()->gameObject(), panel.ButtonWeaponObj[4].get());
  EXPECT_EQ(panel.LockText->text, "1400");
  EXPECT_TRUE(game::ScorePoints::Instance->EarnPointsObj->activeSelf()) << "1000 points are short of 1400";

  // Bren is owned: Select, no price, no lock.
  ASSERT_TRUE(Tap(ListButton(kPrimary, 13)));
  EXPECT_EQ(Showcase::CounterForWeapon, 13);
  EXPECT_TRUE(panel.SelectButtonObj->activeSelf());
  EXPECT_FALSE(panel.BuyButtonObj->activeSelf());
  EXPECT_FALSE(price->activeSelf());
  EXPECT_FALSE(panel.LockObj->activeSelf());
  EXPECT_FALSE(game::ScorePoints::Instance->EarnPointsObj->activeSelf());

  // Type 100 at 1200 with 1000 points: Buy opens the points panel and changes nothing.
  ASSERT_TRUE(Tap(ListButton(kPrimary, 15)));
  ASSERT_TRUE(Tap(kPrimary + "Buy"));
  EXPECT_TRUE(At("ScorePanel")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("W15"), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 1000);
  EXPECT_TRUE(panel.LockObj->activeSelf()) << "Bren and Kar 98 owned do not unlock Type 100";
  // Closing the points panel opens the list on the best owned weapon again.
  ASSERT_TRUE(Tap("ScorePanel/Close"));
  EXPECT_FALSE(At("ScorePanel")->activeSelf());
  EXPECT_EQ(Showcase::CounterForWeapon, 13);
  EXPECT_TRUE(panel.SelectButtonObj->activeSelf());
}

TEST_F(ShopMenu, TheArrowsKeepTheShownIndexAndTheShownWeaponTogether) {
  Open({{"W1", 1}}, 500);
  Showcase& primary = Panel(kPrimary);
  struct Step {
    const char* tap;  // a list position as "p3", or "next" / "previous"
    int index;
    const char* name;
  };
  // Opens on Kar 98 (owned).
  const Step steps[] = {{"previous", 0, "M1 Grand"}, {"previous", 10, "MG 42"}, {"next", 0, "M1 Grand"},
                        {"next", 1, "Kar 98"},       {"p13", 13, "Bren"},      {"previous", 12, "Mosin"},
                        {"previous", 11, "SVT"},     {"previous", 10, "MG 42"}, {"p15", 15, "Type 100"},
                        {"next", 0, "M1 Grand"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.tap) + " to " + s.name);
    const std::string tap = s.tap;
    if (tap == "next") {
      ASSERT_TRUE(Tap(kPrimary + "Next"));
    } else if (tap == "previous") {
      ASSERT_TRUE(Tap(kPrimary + "Previous"));
    } else {
      ASSERT_TRUE(Tap(ListButton(kPrimary, std::stoi(tap.substr(1)))));
    }
    EXPECT_EQ(Showcase::CounterForWeapon, s.index);
    EXPECT_EQ(TextAt(kPrimary + "WeaponName"), s.name);
    EXPECT_EQ(Shown(primary.WeaponImgInMainDisplay), std::vector<int>{s.index});
    const bool owned = s.index <= 1;
    EXPECT_EQ(primary.SelectButtonObj->activeSelf(), owned);
    EXPECT_EQ(primary.BuyButtonObj->activeSelf(), !owned);
  }
  // Buy acts on what is on screen: Mosin at 500, reached with Previous from Bren.
  ASSERT_TRUE(Tap(ListButton(kPrimary, 13)));
  ASSERT_TRUE(Tap(kPrimary + "Previous"));
  ASSERT_TRUE(Tap(kPrimary + "Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt("W12"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 14);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 0);

  // The pistols cycle 0 -> 1 -> 2 -> 0; pistol 3 is reached by its button and left with Previous.
  ASSERT_TRUE(Tap(kPrimary + "Select"));
  w.StepFrames(1);
  Showcase& pistol = Panel(kPistol);
  for (auto [tap, index] : std::vector<std::pair<std::string, int>>{
           {"Next", 1}, {"Next", 2}, {"Next", 0}, {"Previous", 2}, {"p3", 3}, {"Previous", 2}, {"Previous", 1}}) {
    SCOPED_TRACE(tap + " to pistol " + std::to_string(index));
    ASSERT_TRUE(Tap(tap[0] == 'p' ? ListButton(kPistol, tap[1] - '0') : kPistol + tap));
    EXPECT_EQ(Showcase::CounterForWeapon, index);
    EXPECT_EQ(Shown(pistol.WeaponImgInMainDisplay), std::vector<int>{index});
    EXPECT_EQ(Lit(pistol), std::vector<int>{index});
  }
  // From the placeholders past the list the shown pistol follows the index down too.
  pistol.SWeapon6Active();
  ASSERT_TRUE(Tap(kPistol + "Previous"));
  EXPECT_EQ(Showcase::CounterForWeapon, 4);
  ASSERT_TRUE(Tap(kPistol + "Previous"));
  EXPECT_EQ(Showcase::CounterForWeapon, 3);
  EXPECT_EQ(Shown(pistol.WeaponImgInMainDisplay), std::vector<int>{3});
  EXPECT_EQ(pistol.BuyButtonObj->activeSelf(), true) << "the revolver is for sale";
}

TEST_F(ShopMenu, AWalletEqualToThePriceNeverAsksForMorePoints) {
  struct Case {
    float points;
    const char* arrow;
    int from;  // list position tapped first
    bool prompt;
  };
  // Thomson (650): Next from Kar 98, Previous from MP 40.
  const Case cases[] = {{650, "Next", 1, false}, {650, "Previous", 3, false}, {649, "Next", 1, true},
                        {649, "Previous", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arrow) + " with " + std::to_string(static_cast<int>(c.points)));
    PlayerPrefs::DeleteAll();
    Open({}, c.points);
    ASSERT_TRUE(Tap(ListButton(kPrimary, c.from)));
    ASSERT_TRUE(Tap(kPrimary + c.arrow));
    ASSERT_EQ(TextAt(kPrimary + "WeaponName"), "Thomson");
    EXPECT_EQ(game::ScorePoints::Instance->EarnPointsObj->activeSelf(), c.prompt);
  }
}

TEST_F(ShopMenu, TheSniperSelectWithNoRifleShownDoesNotStartTheLevel) {
  Open({{"SniperW1", 1}}, 0, true);
  Showcase::CounterForWeapon = 3;
  ASSERT_TRUE(Tap(kSniper + "Select"));
  EXPECT_FALSE(handler->LoadingToGamePlay->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("SniperWeaponSelectedIndex"));
  ASSERT_TRUE(Tap(ListButton(kSniper, 1)));
  ASSERT_TRUE(Tap(kSniper + "Select"));
  EXPECT_TRUE(handler->LoadingToGamePlay->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("SniperWeaponSelectedIndex"), 2);
}

TEST_F(ShopMenu, APanelShownAgainStoresTheWeaponItShows) {
  Open({{"W2", 1}}, 0);
  EXPECT_EQ(TextAt(kPrimary + "WeaponName"), "Thomson");
  ASSERT_TRUE(Tap(kPrimary + "Select"));
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 3);
  w.StepFrames(1);
  ASSERT_TRUE(Tap("WeaponSelection/SecondaryWeapon/Back"));
  w.StepFrames(1);
  EXPECT_EQ(TextAt(kPrimary + "WeaponName"), "Thomson");
  EXPECT_EQ(Showcase::CounterForWeapon, 2);
  ASSERT_TRUE(Tap(kPrimary + "Select"));
  EXPECT_EQ(PlayerPrefs::GetInt("WeaponSelectedIndex"), 3) << "Thomson on screen, Thomson stored";
}

TEST_F(ShopMenu, TheStatBarsFollowTheShownIndex) {
  Open({}, 0);
  auto* info = At(kPrimary + "Stats")->GetComponent<game::WeaponInfo>();
  ASSERT_NE(info, nullptr);
  auto bars = [&] {
    return std::vector<float>{info->Bar1->fillAmount(), info->Bar2->fillAmount(), info->Bar3->fillAmount()};
  };
  w.StepFrames(1);
  EXPECT_EQ(bars(), info->Weapon1Range);
  ASSERT_TRUE(Tap(ListButton(kPrimary, 15)));
  w.StepFrames(1);
  EXPECT_EQ(bars(), info->Weapon16Range) << "Type 100";
  ASSERT_TRUE(Tap(ListButton(kPrimary, 4)));
  w.StepFrames(1);
  EXPECT_EQ(bars(), info->Weapon7Range) << "PPSH, index 6, on the button at 4";

  // On the pistol panel an index past the pistol list leaves the bars as they are.
  ASSERT_TRUE(Tap(ListButton(kPrimary, 0)));
  ASSERT_TRUE(Tap(kPrimary + "Select"));
  w.StepFrames(2);
  auto* pistolInfo = At(kPistol + "Stats")->GetComponent<game::WeaponInfo>();
  auto pistolBars = [&] {
    return std::vector<float>{pistolInfo->Bar1->fillAmount(), pistolInfo->Bar2->fillAmount(),
                              pistolInfo->Bar3->fillAmount()};
  };
  ASSERT_TRUE(Tap(ListButton(kPistol, 2)));
  w.StepFrames(1);
  EXPECT_EQ(pistolBars(), pistolInfo->Weapon3Range);
  pistolInfo->Weapon7Range = {0.1f, 0.2f, 0.3f};
  for (int index : {7, 15}) {
    Showcase::CounterForWeapon = index;
    w.StepFrames(1);
    EXPECT_EQ(pistolBars(), pistolInfo->Weapon3Range) << index;
  }
  Showcase::CounterForWeapon = 6;
  w.StepFrames(1);
  EXPECT_EQ(pistolBars(), pistolInfo->Weapon7Range);
}

TEST_F(ShopMenu, TheSoldiersLeftHandHoldsTheGripOnlyWhileItHasOne) {
  Open({}, 0);
  auto* ik = game::WeaponSelectionIK::Instance.get();
  ASSERT_NE(ik, nullptr);
  engine::Transform* hand = ik->transform()->Find("Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand");
  ASSERT_NE(hand, nullptr);
  engine::Transform* grip = ik->leftHandIkTarget.get();
  ASSERT_NE(grip, nullptr);
  w.StepFrames(2);
  EXPECT_LT(engine::Distance(hand->position(), grip->position()), 0.01f);

  // Without a target (or while stopped) the hand hangs where the animation leaves it.
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped" : "no target");
    ik->leftHandIkTarget = stop ? grip : nullptr;
    ik->StopAnim = stop;
    w.StepFrames(2);
    EXPECT_GT(engine::Distance(hand->position(), grip->position()), 0.1f);
  }
  // Clearing the showcase gives the hand its default grip back.
  ik->StopAnim = false;
  ik->leftHandIkTarget = nullptr;
  Panel(kPrimary).DisableAllWeapons();
  EXPECT_EQ(ik->leftHandIkTarget.get(), Panel(kPrimary).WeaponIk.at(0)->transform());
  EXPECT_TRUE(Shown(Panel(kPrimary).WeaponImgInMainDisplay).empty());
}

}  // namespace shop_menu_test
