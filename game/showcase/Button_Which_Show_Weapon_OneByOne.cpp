/*
 * Runs the weapon shop pages: taps on the list and the arrows show a weapon, and the Buy and
 * Select handlers charge for it and store the choice. CounterForWeapon, shared by the pages, names
 * the weapon on screen; the show methods write it and the purchase handlers read it, so a weapon
 * has to be shown before it can be bought or chosen. The tables below turn that index into a name,
 * price, ownership key and stored value. Whether the index means a primary weapon or a pistol
 * depends on which list is live, while rifles have handlers of their own. Points, ownership and
 * choices are kept in PlayerPrefs.
 */
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"
#include "game/frontend/UIExtensions.h"
#include "game/missions/ScorePoints.h"
#include "game/showcase/WeaponSelectionIK.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using Showcase = Button_Which_Show_Weapon_OneByOne;

// One counter serves all showcases, so index 2 is the Thomson on the primary page and the SW2
// pistol on the next. OnEnable puts it back to 0 so that a page does not start with an index left
// by another.
int Showcase::CounterForWeapon = 0;
Ref<Showcase> Showcase::Instance;

KESTREL_STATICS(Button_Which_Show_Weapon_OneByOne) {
  Showcase::CounterForWeapon = 0;
  Showcase::Instance = nullptr;
}

namespace {

// Joins three numberings that do not agree: the row number (names, pictures, CounterForWeapon),
// the place in the list and the lock marker. Sten is row 5, sits on button 6 under key W6, and its
// marker is WeaponLock entry 4.
struct PrimaryEntry {
  const char* name;
  // Index into ButtonWeaponObj; a tap reaches WeaponActive as this number plus one.
  int listPosition;
  int lockEntry;         // the WeaponLock entry that sits on this weapon's button
  const char* levelKey;  // null: no lock text
  const char* lockText;
  const char* key;  // null: always owned
  int price;
  // What goes into WeaponSelectedIndex. It is not simply row + 1: SVT is row 11 and stores 13.
  int selectedIndex;
};

// By weapon index. The ownership key follows the button's place in the list, the markers of
// positions 4 and 6 are swapped, and the stored value skips 12: the level's armoury reads it.
const PrimaryEntry kPrimary[16] = {
    {"M1 Grand", 0, 0, nullptr, nullptr, nullptr, 0, 1},
    {"Kar 98", 1, 1, "Level2Completed", "UNLOCK AT LEVEL 3", "W1", 300, 2},
    {"Thomson", 2, 2, "Level4Completed", "UNLOCK AT LEVEL 5", "W2", 650, 3},
    {"MP 40", 3, 3, "Level6Completed", "UNLOCK AT LEVEL 7", "W3", 1000, 4},
    {"Trench Gun", 5, 5, "Level8Completed", "UNLOCK AT LEVEL 9", "W5", 1720, 5},
    {"Sten", 6, 4, "Level11Completed", "UNLOCK AT LEVEL 12", "W6", 2050, 6},
    {"PPSH", 4, 6, "Level13Completed", "UNLOCK AT LEVEL 14", "W4", 1400, 7},
    {"STG 44", 7, 7, "Level13Completed", "UNLOCK AT LEVEL 14", "W7", 2360, 8},
    {"Bar", 8, 8, "Level13Completed", "UNLOCK AT LEVEL 14", "W8", 2430, 9},
    {"FG 42", 9, 9, "Level13Completed", "UNLOCK AT LEVEL 14", "W9", 2800, 10},
    {"MG 42", 10, 10, "Level13Completed", "UNLOCK AT LEVEL 14", "W10", 3150, 11},
    {"SVT", 11, 11, "Level13Completed", "UNLOCK AT LEVEL 14", "W11", 290, 13},
    {"Mosin", 12, 12, "Level13Completed", "UNLOCK AT LEVEL 14", "W12", 500, 14},
    {"Bren", 13, 13, nullptr, nullptr, "W13", 2950, 15},
    {"Arisaka", 14, 14, nullptr, nullptr, "W14", 600, 16},
    {"Type 100", 15, 15, nullptr, nullptr, "W15", 1200, 17},
};

// Pistols and rifles need no position columns, because row, button and marker share one number. A
// null key means owned from the start; pistol names are null because ShowPistol writes no name.
struct PlainEntry {
  const char* name;
  const char* key;
  int price;
  int selectedIndex;
};

// Pistols 4-6 are placeholders: shown with a lock text, never sold.
const PlainEntry kPistol[4] = {{nullptr, nullptr, 0, 1}, {nullptr, "SW1", 200, 2}, {nullptr, "SW2", 560, 3},
                               {nullptr, "SW3", 150, 4}};
// Mosin and Kar 98 have keys of their own here, apart from W12 and W1, so buying one as a primary
// weapon does not give it as a sniper rifle.
const PlainEntry kRifle[3] = {{"Springfield", nullptr, 0, 1}, {"Mosin", "SniperW1", 1800, 2}, {"Kar 98", "SniperW2", 3600, 3}};

// First matching rule wins: the weapon not bought, its level done and enough points for it.
struct HintRule {
  // crossPosition indexes ButtonWeaponObj and lockEntry indexes WeaponLock, so both must agree
  // with the weapon's row in kPrimary. The wallet figure repeats the price there; a price change
  // has to be made in both tables.
  const char* key;
  const char* levelKey;
  float wallet;
  int crossPosition;
  int lockEntry;
};
// Order matters, cheapest first. With 2000 points and levels 2 and 6 done, W2 is hinted; once W2
// is owned, the same wallet gets the hint for W4 at 1400.
const HintRule kHintRules[] = {
    {"W2", "Level2Completed", 650, 2, 2},       {"W4", "Level6Completed", 1400, 4, 6},
    {"W6", "Level10Completed", 2050, 6, 4},     {"W7", "Level14Completed", 2360, 7, 7},
    {"W8", "Level19Completed", 2430, 8, 8},     {"W9", "Level24Completed", 2800, 9, 9},
    {"W10", "Level27Completed", 3150, 10, 10},
};

// Best owned first.
const int kPrimaryBestOwned[] = {10, 13, 9, 8, 7, 4, 15, 5, 6, 3, 2, 14, 12, 1, 11};

constexpr int kPrimaryPreviousWrap = 10;  // Previous from the first weapon goes to MG 42
// Row of kPistol, so Previous from the first pistol opens the one sold under SW2.
constexpr int kPistolPreviousWrap = 2;
// The z part takes effect through SetLocalPosition alone; the anchored position uses x and y.
const engine::Vector3 kPriceLabelOnButton{-10, 16.2f, -3.6f};

void Click() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

// Accepts an empty reference, so the show methods can run on a page that leaves some fields
// unassigned.
void SetOn(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Null for an empty object or too few children. The index must not be negative, as only the upper
// end is checked.
GameObject* Child(const Ref<GameObject>& obj, int index) {
  if (!obj) return nullptr;
  engine::Transform* t = obj->transform();
  return index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

// Null for an empty reference and for an object at the root of the scene.
GameObject* Parent(const Ref<GameObject>& obj) {
  if (!obj || !obj->transform()->parent()) return nullptr;
  return obj->transform()->parent()->gameObject();
}

// The scene lists may be shorter than the tables. A position outside the list gives an empty Ref,
// which SetOn, Child and Parent pass over, so the callers can loop to the table size.
template <class List>
Ref<GameObject> Entry(const List& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : Ref<GameObject>();
}

float Wallet() { return PlayerPrefs::GetFloat("Points"); }
// A null key reads as 1, so a free weapon passes both the "not 0" and the "equals 1" tests used
// below.
int KeyValue(const char* key) { return key ? PlayerPrefs::GetInt(key) : 1; }

// The list handlers count a weapon as owned when its key is not 0.
bool OwnedForDisplay(const char* key) { return KeyValue(key) != 0; }

// Does nothing without a ScorePoints instance.
void EarnPrompt(bool on) {
  if (ScorePoints::Instance) SetOn(ScorePoints::Instance->EarnPointsObj, on);
}

// A wallet exactly equal to the price is enough. Ownership passes whatever the wallet holds, so a
// weapon already bought can be chosen again with no points left.
bool Affordable(const char* key, int price) { return Wallet() >= static_cast<float>(price) || KeyValue(key) == 1; }

// An owned weapon is never charged again.
void ChargeIfNeeded(const char* key, int price) {
  // The null test has to come first: free weapons have no key to look up.
  if (!key || PlayerPrefs::GetInt(key) != 0) return;
  // With 1000 points, Kar 98 at 300 leaves 700, which is stored and shown before W1 becomes 1.
  const float left = Wallet() - static_cast<float>(price);
  PlayerPrefs::SetFloat("Points", left);
  // The label is plain text and does not follow the stored points, so it is rewritten here.
  if (ScorePoints::Instance && ScorePoints::Instance->PointsText)
    ScorePoints::Instance->PointsText->text = engine::ToString(left);
  PlayerPrefs::SetInt(key, 1);
}

// Needs a live ScorePoints::Instance, since it is dereferenced without a test.
void ShowPointsPanel(bool sniper) {
  ScorePoints& wallet = *ScorePoints::Instance;
  SetOn(sniper ? wallet.ScorePanel_Sniper : wallet.ScorePanel, true);
}

// The showcase sits inside the panel it hides, so it goes inactive with it; OnEnable sets the page
// up again when the panel is next shown.
void HideOwnPanel(const Showcase& s) {
  if (engine::Transform* parent = s.transform()->parent()) parent->gameObject()->SetActive(false);
}

// The primary page goes first: the pistol page's showcase is made or shown while its own list
// is the live one, so it takes neither the primary page's buy hint nor its best-owned choice.
void PrimaryToPistolPage(const Showcase& s, const Ref<GameObject>& pistolPage) {
  HideOwnPanel(s);
  SetOn(pistolPage, true);
}

void SetInteractable(GameObject* button, bool on) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = on;
}

// The reverse of listPosition: place 4 gives row 6 (PPSH), place 6 gives row 5 (Sten). -1 means no
// weapon has that place.
int PrimaryAtListPosition(int p) {
  for (int w = 0; w < 16; ++w)
    if (kPrimary[w].listPosition == p) return w;
  return -1;
}

}  // namespace

// activeInHierarchy also asks that the parents be active, so a list inside a hidden panel is not
// live. With no panel handler the answer is false and the callers take their pistol branch.
bool Showcase::PrimaryListLive() {
  return CanvasPanelHandler::Instance && CanvasPanelHandler::Instance->PrimaryWeapon &&
         CanvasPanelHandler::Instance->PrimaryWeapon->activeInHierarchy();
}

// May be null; callers test it before setting a trigger or playing a state.
engine::Animator* Showcase::HolderAnimator() const {
  return PlayerWeaponHolder ? PlayerWeaponHolder->GetComponent<engine::Animator>() : nullptr;
}

// LockText's parent is the label shared by all weapons. Hiding the parent hides the text as well,
// even when ShowPrimary has just switched the text object itself on.
void Showcase::PriceLabelOff() {
  if (LockText && LockText->transform()->parent()) LockText->transform()->parent()->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- lifecycle

void Showcase::Awake() {
  // The hint hides Select. On the first showing OnEnable leaves Select and Buy alone, because
  // started_ is still false, and so the hint survives.
  if (PrimaryListLive()) ShowBuyHint();
}

void Showcase::OnEnable() {
  // Must precede the Latest calls below, which set the counter to the weapon they show.
  CounterForWeapon = 0;
  PriceLabelOff();
  EarnPrompt(false);
  Instance = this;
  // Shown again later, the panel opens on the weapon its index names, so Select never stores a
  // weapon other than the one on screen.
  if (started_) {
    // On a sniper page this call shows nothing and just clears the counter and label; the next
    // line picks the rifle.
    LatestWeaponActive();
    if (SniperWeaponPanel) LatestSniperWeaponActive();
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
  }
}

// The first choice of weapon is made here; later showings make it in OnEnable, which started_ lets
// through from now on.
void Showcase::Start() {
  started_ = true;
  Instance = this;
  LatestWeaponActive();
  if (SniperWeaponPanel) LatestSniperWeaponActive();
}

// ---------------------------------------------------------------- purchase and choice

namespace {

// Buys (or re-chooses) a weapon: false with the points panel shown when it cannot be paid.
bool Purchase(const char* key, int price, bool sniperPanel) {
  // On refusal nothing is charged, and the callers store no choice.
  if (!Affordable(key, price)) {
    ShowPointsPanel(sniperPanel);
    return false;
  }
  // Also reached by an owned weapon, for which it takes no points.
  ChargeIfNeeded(key, price);
  return true;
}

}  // namespace

// The first weapon of a list is free, so buying it moves straight on to the next step. Any other
// stays on screen after payment with Buy replaced by Select. Indexes beyond the table, such as the
// placeholder pistols, buy nothing.
void Showcase::BuyButton() {
  // Read once, so the whole handler works on one table even though the first weapon's branch hides
  // this page.
  const bool primary = PrimaryListLive();
  if (primary) {
    // Pressing Buy ends the buy hint: the cross goes and the list buttons respond again, even if
    // the payment is then refused.
    SetOn(CrossBuyButton, false);
    ActiveAllButtons();
  }
  Click();
  const int c = CounterForWeapon;
  // Runs after Purchase has returned true, and relies on ScorePoints::Instance being there.
  auto success = [this] {
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    SetOn(ScorePoints::Instance->ScorePanel, false);
    EarnPrompt(false);
    PriceLabelOff();
  };
  if (primary) {
    if (c == 0) {
      PlayerPrefs::SetInt("WeaponSelectedIndex", 1);
      PrimaryToPistolPage(*this, SecondaryWeapon);
    } else if (c >= 1 && c <= 15 && Purchase(kPrimary[c].key, kPrimary[c].price, false)) {
      // Bar is row 8: with 2500 points Purchase leaves 70 and sets W8 to 1, and 9 is stored here.
      PlayerPrefs::SetInt("WeaponSelectedIndex", kPrimary[c].selectedIndex);
      success();
    }
  } else {
    if (c == 0) {
      PlayerPrefs::SetInt("SWeaponSelectedIndex", 1);
      LoadLevelFunc();
    } else if (c >= 1 && c <= 3 && Purchase(kPistol[c].key, kPistol[c].price, false)) {
      PlayerPrefs::SetInt("SWeaponSelectedIndex", kPistol[c].selectedIndex);
      success();
    }
  }
  // Comes after the purchase because it reads the ownership key again: paid, the lock goes;
  // refused, it stays.
  LockAndUnlockHandling();
}

// Confirms the primary weapon and moves on to the pistols. An unpaid weapon is charged on the way;
// if the points fall short, the page stays and the stored choice is unchanged.
void Showcase::SecondaryWeaponActive() {
  Click();
  const int c = CounterForWeapon;
  if (c == 0) {
    PlayerPrefs::SetInt("WeaponSelectedIndex", 1);
    PrimaryToPistolPage(*this, SecondaryWeapon);
  } else if (c >= 1 && c <= 15 && Purchase(kPrimary[c].key, kPrimary[c].price, false)) {
    PlayerPrefs::SetInt("WeaponSelectedIndex", kPrimary[c].selectedIndex);
    PrimaryToPistolPage(*this, SecondaryWeapon);
  }
}

// Confirms the pistol, charging for it if it is not yet owned, then fades on to the next step.
// Placeholder indexes 4 to 6 store nothing.
void Showcase::SelectButton() {
  Click();
  const int c = CounterForWeapon;
  if (c == 0) {
    PlayerPrefs::SetInt("SWeaponSelectedIndex", 1);
    LoadLevelFunc();
  } else if (c >= 1 && c <= 3 && Purchase(kPistol[c].key, kPistol[c].price, false)) {
    PlayerPrefs::SetInt("SWeaponSelectedIndex", kPistol[c].selectedIndex);
    LoadLevelFunc();
  }
  // The choice is stored and the fade requested before the ad call, and a standard exception from
  // it is swallowed, so a failing ad cannot undo them.
  try {
    if (AdsManager_Mediation::Instance) AdsManager_Mediation::Instance->ShowInterstitial(1, nullptr);
  } catch (const std::exception&) {
  }
}

// The rifle counterpart of BuyButton: rows 1 and 2 are sold and stay on screen, row 0 is free and
// moves on at once.
void Showcase::SniperBuyButton() {
  Click();
  const int c = CounterForWeapon;
  if (c == 1 || c == 2) {
    if (Purchase(kRifle[c].key, kRifle[c].price, true)) {
      PlayerPrefs::SetInt("SniperWeaponSelectedIndex", kRifle[c].selectedIndex);
      SetOn(SelectButtonObj, true);
      SetOn(BuyButtonObj, false);
      SetOn(ScorePoints::Instance->ScorePanel_Sniper, false);
      EarnPrompt(false);
      PriceLabelOff();
    }
  } else if (c == 0) {
    PlayerPrefs::SetInt("SniperWeaponSelectedIndex", 1);
    LoadLevelFunc();
  }
  SniperLockAndUnlockHandling();
}

// Confirms the rifle and opens the loading screen. The index is checked before any panel is
// touched, so an unpaid or unknown rifle leaves the page as it was.
void Showcase::SniperWeaponActive() {
  Click();
  const int c = CounterForWeapon;
  if (c == 1 || c == 2) {
    if (!Affordable(kRifle[c].key, kRifle[c].price)) {
      SetOn(ScorePoints::Instance->ScorePanel, true);
      // Leaving here keeps the refused rifle from reaching the loading step below.
      return;
    }
    ChargeIfNeeded(kRifle[c].key, kRifle[c].price);
    PlayerPrefs::SetInt("SniperWeaponSelectedIndex", kRifle[c].selectedIndex);
    HideOwnPanel(*this);
  } else if (c == 0) {
    PlayerPrefs::SetInt("SniperWeaponSelectedIndex", 1);
    HideOwnPanel(*this);
  } else {
    // No rifle is shown: the level would start with whatever was chosen last time.
    return;
  }
  if (!CanvasPanelHandler::Instance) return;
  CanvasPanelHandler& panels = *CanvasPanelHandler::Instance;
  // Switched on before its fade component is put into its original state.
  panels.LoadingToGamePlay->SetActive(true);
  Ref<FadeCanvas>(panels.LoadingToGamePlay->GetComponent<FadeCanvas>())->OriginalState();
  // This panel object is not deactivated: alpha 0 makes it invisible, and without its raycaster it
  // takes no touches.
  GameObject& sniperPanel = *panels.WeaponSelectionSniper;
  Ref<FadeCanvas>(sniperPanel.GetComponent<FadeCanvas>())->SetEnabled(false);
  Ref<engine::CanvasGroup>(sniperPanel.GetComponent<engine::CanvasGroup>())->SetAlpha(0);
  Ref<engine::GraphicRaycaster>(sniperPanel.GetComponent<engine::GraphicRaycaster>())->SetEnabled(false);
}

// One registered name covers two uses: without an argument it confirms the rifle on screen, with a
// number it is a list tap that shows that rifle (1 to 3).
void Showcase::SniperWeaponActiveByName(engine::Value i) {
  if (i.empty()) {
    SniperWeaponActive();
  } else {
    SniperWeaponActive(i.AsInt());
  }
}

// Hands the weapon panel over to the next menu step its transition names.
void Showcase::LoadLevelFunc() {
  Click();
  SetOn(PlayerWeaponHolder, false);
  for (auto& model : WeaponInHand) SetOn(model, false);
  // Needs a live CanvasPanelHandler with its WeaponSelection panel and a FadeCanvas on it. The
  // fade is asked for by a flag, not by a call.
  GameObject& panel = *CanvasPanelHandler::Instance->WeaponSelection;
  Ref<FadeCanvas>(panel.GetComponent<FadeCanvas>())->StartFadeIn = true;
}

// Restarting the tweens makes the lock animation play anew each time a weapon for sale is tapped,
// instead of resting at its end.
void Showcase::LockHandle() {
  if (!LockObj) return;
  LockObj->SetActive(true);
  for (auto* tween : LockObj->GetComponents<engine::TweenAnimation>()) tween->Restart();
}

void Showcase::DeactiveLock() { SetOn(LockObj, false); }

// The lock icon goes once the weapon on screen is owned; another weapon bought says nothing
// about this one.
void Showcase::LockAndUnlockHandling() {
  // The live page picks the table: index 2 checks W2 among the primaries but SW2 among the
  // pistols. This method can take the icon away but does not bring it back; LockHandle does that.
  const int c = CounterForWeapon;
  bool owned = false;
  if (PrimaryListLive()) {
    owned = c >= 0 && c < 16 && KeyValue(kPrimary[c].key) == 1;
  } else {
    owned = c >= 0 && c < 4 && KeyValue(kPistol[c].key) == 1;
  }
  if (owned) DeactiveLock();
}

void Showcase::SniperLockAndUnlockHandling() {
  const int c = CounterForWeapon;
  if (c >= 0 && c < 3 && KeyValue(kRifle[c].key) == 1) DeactiveLock();
}

// ---------------------------------------------------------------- display

void Showcase::ShowPrimary(int w) {
  // w must be 0 to 15, as the table is read without a check.
  const PrimaryEntry& e = kPrimary[w];
  if (e.levelKey && PlayerPrefs::GetInt(e.levelKey) != 1 && LockText) {
    LockText->gameObject()->SetActive(true);
    LockText->text = e.lockText;
  }
  Click();
  // From here on Buy and Select act on this weapon.
  CounterForWeapon = w;
  // Buttons go by list place, pictures by row: for Sten (row 5) the fourth child is on at button
  // 6, while entry 5 of both picture lists is shown.
  for (int q = 0; q < 16; ++q) SetOn(Ref<GameObject>(Child(Entry(ButtonWeaponObj, q), 3)), q == e.listPosition);
  for (int j = 0; j < 16; ++j) {
    SetOn(Entry(WeaponImgInWeaponInfo, j), j == w);
    SetOn(Entry(WeaponImgInMainDisplay, j), j == w);
  }
  ShowDownloadedModel(w);
  if (SelectedWeaponName) SelectedWeaponName->text = e.name;
}

// A downloaded arm model in the soldier's hands goes with its weapon: the download fills these
// slots and hides them all when it ends, so without this the player would never see one.
void Showcase::ShowDownloadedModel(int index) {
  // Walks the whole list, so an index past its end hides every model.
  for (int j = 0; j < static_cast<int>(WeaponInHand.size()); ++j) SetOn(WeaponInHand[j], j == index);
}

void Showcase::ShowPistol(int k) {
  // Placeholders have no row in kPistol, so they leave before the loops and change just the
  // counter, the lock text and the first three models.
  if (k >= 4) {
    if (PlayerPrefs::GetInt("Level9Completed") != 1 && LockText) {
      LockText->gameObject()->SetActive(true);
      LockText->text = "UNLOCK AT LEVEL 10";
    }
    Click();
    CounterForWeapon = k;
    for (int j = 0; j < 3; ++j) SetOn(Entry(WeaponInHand, j), false);
    return;
  }
  Click();
  CounterForWeapon = k;
  for (int q = 0; q < 4; ++q) SetOn(Ref<GameObject>(Child(Entry(ButtonWeaponObj, q), 3)), q == k);
  for (int j = 0; j < 4; ++j) {
    SetOn(Entry(WeaponImgInWeaponInfo, j), j == k);
    SetOn(Entry(WeaponImgInMainDisplay, j), j == k);
  }
  ShowDownloadedModel(k);
}

// k must be 0 to 2. Unlike the other two show methods it leaves the models in the soldier's hands
// alone.
void Showcase::ShowRifle(int k) {
  Click();
  CounterForWeapon = k;
  for (int q = 0; q < 3; ++q) SetOn(Ref<GameObject>(Child(Entry(ButtonWeaponObj, q), 3)), q == k);
  for (int j = 0; j < 3; ++j) {
    SetOn(Entry(WeaponImgInWeaponInfo, j), j == k);
    SetOn(Entry(WeaponImgInMainDisplay, j), j == k);
  }
  if (SelectedWeaponName) SelectedWeaponName->text = kRifle[k].name;
}

// These names count by row, while WeaponActive counts by list place: Weapon5Active shows row 4,
// Trench Gun, but WeaponActive(5) shows place 4, PPSH. They show the weapon without updating Buy
// and Select.
void Showcase::Weapon1Active() { ShowPrimary(0); }
void Showcase::Weapon2Active() { ShowPrimary(1); }
void Showcase::Weapon3Active() { ShowPrimary(2); }
void Showcase::Weapon4Active() { ShowPrimary(3); }
void Showcase::Weapon5Active() { ShowPrimary(4); }
void Showcase::Weapon6Active() { ShowPrimary(5); }
void Showcase::Weapon7Active() { ShowPrimary(6); }
void Showcase::Weapon8Active() { ShowPrimary(7); }
void Showcase::Weapon9Active() { ShowPrimary(8); }
void Showcase::Weapon10Active() { ShowPrimary(9); }
void Showcase::Weapon11Active() { ShowPrimary(10); }
void Showcase::Weapon12Active() { ShowPrimary(11); }
void Showcase::Weapon13Active() { ShowPrimary(12); }
void Showcase::Weapon14Active() { ShowPrimary(13); }
void Showcase::Weapon15Active() { ShowPrimary(14); }
void Showcase::Weapon16Active() { ShowPrimary(15); }
void Showcase::SWeapon1Active() { ShowPistol(0); }
void Showcase::SWeapon2Active() { ShowPistol(1); }
void Showcase::SWeapon3Active() { ShowPistol(2); }
void Showcase::SWeapon4Active() { ShowPistol(3); }
// The last three pistol names lead to the placeholders, indexes 4 to 6.
void Showcase::SWeapon5Active() { ShowPistol(4); }
void Showcase::SWeapon6Active() { ShowPistol(5); }
void Showcase::SWeapon7Active() { ShowPistol(6); }
void Showcase::SniperWeapon1Active() { ShowRifle(0); }
void Showcase::SniperWeapon2Active() { ShowRifle(1); }
void Showcase::SniperWeapon3Active() { ShowRifle(2); }

// Shared by the three list handlers for a weapon whose key is not 0.
void Showcase::OwnedState() {
  DeactiveLock();
  SetOn(SelectButtonObj, true);
  SetOn(BuyButtonObj, false);
  EarnPrompt(false);
  PriceLabelOff();
}

// Takes the list place, not the row, because the price label is hung on the weapon's button.
void Showcase::ForSaleState(int price, int listPosition) {
  LockHandle();
  SetOn(SelectButtonObj, false);
  SetOn(BuyButtonObj, true);
  if (Wallet() < static_cast<float>(price)) EarnPrompt(true);
  if (LockText && LockText->transform()->parent()) {
    engine::Transform* label = LockText->transform()->parent();
    if (GameObject* button = Entry(ButtonWeaponObj, listPosition).get()) {
      // There is a single price label, so it moves from button to button. Passing false keeps its
      // local values rather than its place in the world.
      label->SetParent(button->transform(), false);
      label->SetLocalPosition(kPriceLabelOnButton);
      // A RectTransform is placed relative to its anchors, so the anchored position is set after
      // the local one and decides the final x and y.
      if (auto* r = label->gameObject()->GetComponent<engine::RectTransform>())
        r->anchoredPosition = {kPriceLabelOnButton.x, kPriceLabelOnButton.y};
    }
    label->gameObject()->SetActive(true);
    // The show method may have just put an unlock text into this same object; the price replaces
    // it.
    LockText->text = std::to_string(price);
  }
}

void Showcase::WeaponActive(int i) {
  if (i == 1) {
    DeactiveLock();
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    if (engine::Animator* a = HolderAnimator()) a->SetTrigger("RifleIdled");
    PriceLabelOff();
    ShowPrimary(0);
    PriceLabelOff();
    EarnPrompt(false);
    return;
  }
  // Tap 6 means place 5, which is row 4, Trench Gun. Numbers outside 1 to 16 give -1 and change
  // nothing.
  const int w = i >= 2 && i <= 16 ? PrimaryAtListPosition(i - 1) : -1;
  if (w < 0) return;
  const PrimaryEntry& e = kPrimary[w];
  PriceLabelOff();
  ShowPrimary(w);
  if (OwnedForDisplay(e.key)) {
    OwnedState();
  } else {
    ForSaleState(e.price, e.listPosition);
  }
  // The lock marker's parent is the list button, and its third child is the pointing hand of the
  // buy hint. Tapping the weapon has answered the hint, so the hand goes.
  if (GameObject* hand = Child(Ref<GameObject>(Parent(Entry(WeaponLock, e.lockEntry))), 2)) hand->SetActive(false);
}

void Showcase::WeaponActive2(int i) {
  const int k = i - 1;
  // Rejects the placeholders, which have neither price nor key.
  if (k < 0 || k > 3) return;
  if (engine::Animator* a = HolderAnimator()) {
    // An animator trigger stays set until a transition uses it, so the opposite one is cleared
    // first; left pending, it could pull the soldier back into the other pose. The second pistol
    // alone uses the relaxed pose.
    a->ResetTrigger(k == 1 ? "PistolIdled" : "PistolIdledRelaxed");
    a->SetTrigger(k == 1 ? "PistolIdledRelaxed" : "PistolIdled");
  }
  if (k == 0) {
    DeactiveLock();
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    PriceLabelOff();
    EarnPrompt(false);
    ShowPistol(0);
    return;
  }
  PriceLabelOff();
  ShowPistol(k);
  if (OwnedForDisplay(kPistol[k].key)) {
    OwnedState();
  } else {
    ForSaleState(kPistol[k].price, k);
  }
}

// i is the rifle's row plus one; anything outside 1 to 3 is ignored.
void Showcase::SniperWeaponActive(int i) {
  const int k = i - 1;
  if (k == 0) {
    DeactiveLock();
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    if (engine::Animator* a = HolderAnimator()) a->SetTrigger("RifleIdled");
    PriceLabelOff();
    ShowRifle(0);
    PriceLabelOff();
    EarnPrompt(false);
    return;
  }
  if (k != 1 && k != 2) return;
  PriceLabelOff();
  ShowRifle(k);
  if (OwnedForDisplay(kRifle[k].key)) {
    OwnedState();
  } else {
    ForSaleState(kRifle[k].price, k);
  }
  // For rifles the marker has the same number as the row, so no lockEntry is needed.
  if (GameObject* hand = Child(Ref<GameObject>(Parent(Entry(WeaponLock, k))), 2)) hand->SetActive(false);
}

// ---------------------------------------------------------------- browsing

// The arrows show the weapon they step to with its Buy or Select; the lock icon and the pointing
// hands stay as the last list tap left them.
void Showcase::BrowseTo(int n, bool next) {
  if (n == 0) {
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    // Stepping back to the first weapon leaves the pose as it is.
    if (next) {
      if (engine::Animator* a = HolderAnimator()) a->SetTrigger("RifleIdled");
    }
    PriceLabelOff();
    ShowPrimary(0);
    PriceLabelOff();
    return;
  }
  // n must be within the table: PreviousButton clamps its step, while NextButton relies on
  // WeaponInHand having no more than 16 slots.
  const PrimaryEntry& e = kPrimary[n];
  PriceLabelOff();
  ShowPrimary(n);
  if (OwnedForDisplay(e.key)) {
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    EarnPrompt(false);
    PriceLabelOff();
  } else {
    SetOn(SelectButtonObj, false);
    SetOn(BuyButtonObj, true);
    // Only a wallet short of the price asks for more points, in either direction.
    if (Wallet() < static_cast<float>(e.price)) EarnPrompt(true);
    if (LockText && LockText->transform()->parent()) {
      LockText->transform()->parent()->gameObject()->SetActive(true);
      LockText->text = std::to_string(e.price);
    }
  }
}

// Works as WeaponActive2 does for poses, but leaves the lock icon alone. A placeholder keeps the
// Buy and Select state of the pistol before it.
void Showcase::BrowsePistolTo(int k) {
  if (k >= 4) {
    ShowPistol(k);
    return;
  }
  engine::Animator* a = HolderAnimator();
  if (k == 0) {
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    if (a) {
      a->ResetTrigger("PistolIdledRelaxed");
      a->SetTrigger("PistolIdled");
    }
    PriceLabelOff();
    ShowPistol(0);
    return;
  }
  if (a) {
    a->ResetTrigger(k == 1 ? "PistolIdled" : "PistolIdledRelaxed");
    a->SetTrigger(k == 1 ? "PistolIdledRelaxed" : "PistolIdled");
  }
  PriceLabelOff();
  ShowPistol(k);
  const PlainEntry& e = kPistol[k];
  if (OwnedForDisplay(e.key)) {
    SetOn(SelectButtonObj, true);
    SetOn(BuyButtonObj, false);
    EarnPrompt(false);
    PriceLabelOff();
  } else {
    SetOn(SelectButtonObj, false);
    SetOn(BuyButtonObj, true);
    if (Wallet() < static_cast<float>(e.price)) EarnPrompt(true);
    if (LockText && LockText->transform()->parent()) {
      LockText->transform()->parent()->gameObject()->SetActive(true);
      LockText->text = std::to_string(e.price);
    }
  }
}

void Showcase::NextButton() {
  // Cleared before the step, because showing a weapon that the wallet can pay for does not clear
  // the prompt itself.
  EarnPrompt(false);
  Click();
  const int c = CounterForWeapon;
  // The end of the list comes from the number of model slots, even empty ones. With 16 slots the
  // last index is 15, and Next from Type 100 returns to M1 Grand; with no slots it is -1 and each
  // press shows the first weapon.
  const int last = static_cast<int>(WeaponInHand.size()) - 1;
  if (PrimaryListLive()) {
    BrowseTo(c >= last ? 0 : c + 1, true);
    return;
  }
  if (c >= last) {
    BrowsePistolTo(0);
  } else if (c == 0 || c == 1) {
    // With three slots the pistols run 0, 1, 2 and back to 0.
    BrowsePistolTo(c + 1);
  }
}

void Showcase::PreviousButton() {
  EarnPrompt(false);
  Click();
  const int c = CounterForWeapon;
  if (PrimaryListLive()) {
    // Weapons past MG 42 step down one by one, each shown as it is reached.
    BrowseTo(c <= 0 ? kPrimaryPreviousWrap : std::min(c - 1, 15), false);
    return;
  }
  // With neither list live, the press ends after the click sound.
  const bool pistolsShown = CanvasPanelHandler::Instance && CanvasPanelHandler::Instance->SecondaryWeapon &&
                            CanvasPanelHandler::Instance->SecondaryWeapon->activeInHierarchy();
  if (!pistolsShown) return;
  if (c <= 0) {
    BrowsePistolTo(kPistolPreviousWrap);
  } else if (c == 3) {
    BrowsePistolTo(2);
  } else if (c <= 6) {
    // From a placeholder too the shown pistol follows the index down.
    BrowsePistolTo(c - 1);
  }
}

// ---------------------------------------------------------------- buy hint

void Showcase::ShowBuyHint() {
  // The first rule that fits is kept and the rest are skipped; when none fits, the page is left
  // untouched.
  const HintRule* rule = nullptr;
  for (const HintRule& r : kHintRules) {
    if (PlayerPrefs::GetInt(r.key) != 1 && PlayerPrefs::GetInt(r.levelKey) == 1 && Wallet() >= r.wallet) {
      rule = &r;
      break;
    }
  }
  if (!rule) return;
  GameObject* crossButton = Entry(ButtonWeaponObj, rule->crossPosition).get();
  if (CrossBuyButton && crossButton) {
    // The one cross button moves to the hinted weapon. The layout below is written in full, so it
    // sits alike on any button.
    CrossBuyButton->transform()->SetParent(crossButton->transform(), false);
    if (auto* r = CrossBuyButton->GetComponent<engine::RectTransform>()) {
      r->anchoredPosition = {40, 50};
      r->pivot = {0.5f, 0.5f};
      r->anchorMin = {0.1513672f, 0.6787436f};
      r->anchorMax = {0.3076172f, 0.7878359f};
      r->sizeDelta = {35, 35};
    }
    CrossBuyButton->SetActive(true);
  }
  // The second child of the Buy button is its own pointing hand.
  if (GameObject* hand = Child(BuyButtonObj, 1)) hand->SetActive(true);
  SetOn(SelectButtonObj, false);
  // For W6 the cross sits on button 6, but the marker is WeaponLock entry 4, whose parent is the
  // button to light up.
  GameObject* hinted = Parent(Entry(WeaponLock, rule->lockEntry));
  if (hinted) {
    hinted->SetActive(true);
    if (GameObject* hand = Child(Ref<GameObject>(hinted), 2)) hand->SetActive(true);
  }
  // All buttons go off first and the hinted one comes back on; in the reverse order it would be
  // disabled too. BuyButton or DoNotWantToBuyWeaponFunctionality frees the rest.
  DeactiveAllButtons();
  SetInteractable(hinted, true);
  if (rect && hinted) UIExtensions::ScrollToCenterVertical(*rect, hinted->GetComponent<engine::RectTransform>(), 1);
}

// Undoes ShowBuyHint when the player declines, and returns to the best owned weapon.
void Showcase::DoNotWantToBuyWeaponFunctionality() {
  SetOn(BuyButtonObj, false);
  DeactiveAllPointingHandForWeapons();
  SetOn(CrossBuyButton, false);
  ActiveAllButtons();
  // Must run before LatestWeaponActive, or it would hide the weapon just shown.
  DisableAllWeapons();
  LatestWeaponActive();
  SetOn(SelectButtonObj, true);
}

// ---------------------------------------------------------------- best owned and list helpers

void Showcase::LatestWeaponActive() {
  CounterForWeapon = 0;
  // A sniper page gets just the counter and label reset here; LatestSniperWeaponActive chooses its
  // rifle.
  if (!SniperWeaponPanel) {
    if (PrimaryListLive()) {
      // Row 0 is the fallback and is left out of kPrimaryBestOwned, since it has no key to look
      // up. Owning W3 and W8 gives row 8, because 8 stands before 3 in that list.
      int best = 0;
      for (int w : kPrimaryBestOwned) {
        if (PlayerPrefs::GetInt(kPrimary[w].key) == 1) {
          best = w;
          break;
        }
      }
      ShowPrimary(best);
    } else {
      engine::Animator* a = HolderAnimator();
      if (a) a->Play("Idle");
      // Tested from the dearest down: 560, 200, then 150 points. If none is owned, the free pistol
      // is shown.
      if (PlayerPrefs::GetInt("SW2") == 1) {
        ShowPistol(2);
      } else if (PlayerPrefs::GetInt("SW1") == 1) {
        // Replaces the Idle state asked for above.
        if (a) a->Play("Pistol_Idle_Relaxed");
        ShowPistol(1);
      } else if (PlayerPrefs::GetInt("SW3") == 1) {
        if (a) a->Play("Pistol_Idle_Relaxed");
        ShowPistol(3);
      } else {
        ShowPistol(0);
      }
    }
    LockAndUnlockHandling();
  }
  PriceLabelOff();
}

// Prefers SniperW2 to SniperW1 and falls back to the free rifle. It sets the counter through
// ShowRifle, so the lock check below sees the rifle on screen.
void Showcase::LatestSniperWeaponActive() {
  CounterForWeapon = 0;
  engine::Animator* a = HolderAnimator();
  if (a) a->Play("Idle");
  if (PlayerPrefs::GetInt("SniperW2") == 1) {
    ShowRifle(2);
  } else if (PlayerPrefs::GetInt("SniperW1") == 1) {
    if (a) a->Play("Pistol_Idle_Relaxed");
    ShowRifle(1);
  } else {
    ShowRifle(0);
  }
  SniperLockAndUnlockHandling();
  PriceLabelOff();
}

// Buttons are found through their lock markers, so a button without a WeaponLock entry is not
// affected.
void Showcase::DeactiveAllButtons() {
  for (auto& marker : WeaponLock) SetInteractable(Parent(marker), false);
}

void Showcase::ActiveAllButtons() {
  for (auto& marker : WeaponLock) SetInteractable(Parent(marker), true);
}

void Showcase::DeactiveAllPointingHandForWeapons() {
  for (auto& marker : WeaponLock)
    if (GameObject* hand = Child(Ref<GameObject>(Parent(marker)), 2)) hand->SetActive(false);
}

// Hides models and pictures but leaves CounterForWeapon alone, so a show method has to follow.
void Showcase::DisableAllWeapons() {
  for (auto& m : WeaponInHand) SetOn(m, false);
  for (auto& m : WeaponImgInMainDisplay) SetOn(m, false);
  for (auto& m : WeaponImgInWeaponInfo) SetOn(m, false);
  if (WeaponSelectionIK::Instance) {
    // The left hand is aimed at the first WeaponIk entry, or at nothing when that entry is
    // missing.
    GameObject* target = Entry(WeaponIk, 0).get();
    WeaponSelectionIK::Instance->leftHandIkTarget = target ? target->transform() : nullptr;
  }
}

// started_ and the two statics are not registered; the lifecycle and show methods set them at run
// time.
KESTREL_COMPONENT(Button_Which_Show_Weapon_OneByOne, Behaviour) {
  t.Field("ButtonWeaponObj", &Showcase::ButtonWeaponObj);
  t.Field("WeaponLock", &Showcase::WeaponLock);
  t.Field("WeaponImgInMainDisplay", &Showcase::WeaponImgInMainDisplay);
  t.Field("WeaponImgInWeaponInfo", &Showcase::WeaponImgInWeaponInfo);
  t.Field("WeaponInHand", &Showcase::WeaponInHand);
  t.Field("WeaponIk", &Showcase::WeaponIk);
  t.Field("SelectedWeaponName", &Showcase::SelectedWeaponName);
  t.Field("PlayerWeaponHolder", &Showcase::PlayerWeaponHolder);
  t.Field("LockText", &Showcase::LockText);
  t.Field("SecondaryWeapon", &Showcase::SecondaryWeapon);
  t.Field("BuyButtonObj", &Showcase::BuyButtonObj);
  t.Field("SelectButtonObj", &Showcase::SelectButtonObj);
  t.Field("LockObj", &Showcase::LockObj);
  t.Field("rect", &Showcase::rect);
  t.Field("CrossBuyButton", &Showcase::CrossBuyButton);
  t.Field("SniperWeaponPanel", &Showcase::SniperWeaponPanel);
  t.Method("BuyButton", &Showcase::BuyButton);
  t.Method("SecondaryWeaponActive", &Showcase::SecondaryWeaponActive);
  t.Method("SelectButton", &Showcase::SelectButton);
  t.Method("SniperBuyButton", &Showcase::SniperBuyButton);
  // The class has two overloads called SniperWeaponActive, so the name is bound to the wrapper
  // that tells them apart by the argument.
  t.Method("SniperWeaponActive", &Showcase::SniperWeaponActiveByName);
  t.Method("LoadLevelFunc", &Showcase::LoadLevelFunc);
  t.Method("LockHandle", &Showcase::LockHandle);
  t.Method("DeactiveLock", &Showcase::DeactiveLock);
  t.Method("LockAndUnlockHandling", &Showcase::LockAndUnlockHandling);
  t.Method("SniperLockAndUnlockHandling", &Showcase::SniperLockAndUnlockHandling);
  t.Method("Weapon1Active", &Showcase::Weapon1Active);
  t.Method("Weapon2Active", &Showcase::Weapon2Active);
  t.Method("Weapon3Active", &Showcase::Weapon3Active);
  t.Method("Weapon4Active", &Showcase::Weapon4Active);
  t.Method("Weapon5Active", &Showcase::Weapon5Active);
  t.Method("Weapon6Active", &Showcase::Weapon6Active);
  t.Method("Weapon7Active", &Showcase::Weapon7Active);
  t.Method("Weapon8Active", &Showcase::Weapon8Active);
  t.Method("Weapon9Active", &Showcase::Weapon9Active);
  t.Method("Weapon10Active", &Showcase::Weapon10Active);
  t.Method("Weapon11Active", &Showcase::Weapon11Active);
  t.Method("Weapon12Active", &Showcase::Weapon12Active);
  t.Method("Weapon13Active", &Showcase::Weapon13Active);
  t.Method("Weapon14Active", &Showcase::Weapon14Active);
  t.Method("Weapon15Active", &Showcase::Weapon15Active);
  t.Method("Weapon16Active", &Showcase::Weapon16Active);
  t.Method("SWeapon1Active", &Showcase::SWeapon1Active);
  t.Method("SWeapon2Active", &Showcase::SWeapon2Active);
  t.Method("SWeapon3Active", &Showcase::SWeapon3Active);
  t.Method("SWeapon4Active", &Showcase::SWeapon4Active);
  t.Method("SWeapon5Active", &Showcase::SWeapon5Active);
  t.Method("SWeapon6Active", &Showcase::SWeapon6Active);
  t.Method("SWeapon7Active", &Showcase::SWeapon7Active);
  t.Method("SniperWeapon1Active", &Showcase::SniperWeapon1Active);
  t.Method("SniperWeapon2Active", &Showcase::SniperWeapon2Active);
  t.Method("SniperWeapon3Active", &Showcase::SniperWeapon3Active);
  t.Method("WeaponActive", &Showcase::WeaponActive);
  t.Method("WeaponActive2", &Showcase::WeaponActive2);
  t.Method("NextButton", &Showcase::NextButton);
  t.Method("PreviousButton", &Showcase::PreviousButton);
  t.Method("DoNotWantToBuyWeaponFunctionality", &Showcase::DoNotWantToBuyWeaponFunctionality);
  t.Method("LatestWeaponActive", &Showcase::LatestWeaponActive);
  t.Method("LatestSniperWeaponActive", &Showcase::LatestSniperWeaponActive);
  t.Method("DeactiveAllButtons", &Showcase::DeactiveAllButtons);
  t.Method("ActiveAllButtons", &Showcase::ActiveAllButtons);
  t.Method("DeactiveAllPointingHandForWeapons", &Showcase::DeactiveAllPointingHandForWeapons);
  t.Method("DisableAllWeapons", &Showcase::DisableAllWeapons);
}

}  // namespace game
