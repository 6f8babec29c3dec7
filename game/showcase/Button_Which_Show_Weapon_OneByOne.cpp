#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

#include <exception>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using Showcase = Button_Which_Show_Weapon_OneByOne;

int Showcase::CounterForWeapon = 0;
Ref<Showcase> Showcase::Instance;

KESTREL_STATICS(Button_Which_Show_Weapon_OneByOne) {
  Showcase::CounterForWeapon = 0;
  Showcase::Instance = nullptr;
}

namespace {

struct Choice {
  const char* ownershipKey;  // null: always owned
  int selectedIndex;
};

// By weapon index. A primary weapon's key follows its button's place in the list, and the stored
// value skips 12: the level's armoury reads these numbers.
const Choice kPrimary[16] = {{nullptr, 1}, {"W1", 2},   {"W2", 3},   {"W3", 4},   {"W5", 5},   {"W6", 6},
                             {"W4", 7},    {"W7", 8},   {"W8", 9},   {"W9", 10},  {"W10", 11}, {"W11", 13},
                             {"W12", 14},  {"W13", 15}, {"W14", 16}, {"W15", 17}};
const Choice kPistol[4] = {{nullptr, 1}, {"SW1", 2}, {"SW2", 3}, {"SW3", 4}};
const Choice kSniper[3] = {{nullptr, 1}, {"SniperW1", 2}, {"SniperW2", 3}};

constexpr int kPrimaryBrowseLast = 10;  // the arrows cycle through the first eleven weapons
constexpr int kPistolBrowseLast = 2;

void PlayShowcaseClick() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

bool Owned(const Choice& c) { return !c.ownershipKey || PlayerPrefs::GetInt(c.ownershipKey) == 1; }

// The value to store for the shown weapon of a list, or 0 when it cannot be chosen now.
template <size_t N>
int ChosenValue(const Choice (&list)[N]) {
  const int w = Showcase::CounterForWeapon;
  if (w < 0 || w >= static_cast<int>(N) || !Owned(list[w])) return 0;
  return list[w].selectedIndex;
}

// The weapon index of each primary list position (the trench gun, the Sten and the PPSH sit out
// of order in the list).
constexpr int kPrimaryAtPosition[16] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void SetActiveAt(const std::vector<Ref<GameObject>>& list, int index, bool active) {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) list[index]->SetActive(active);
}

void ShowWeapon(Showcase& s, int index) {
  s.DisableAllWeapons();
  Showcase::CounterForWeapon = index;
  SetActiveAt(s.WeaponInHand, index, true);
  SetActiveAt(s.WeaponImgInMainDisplay, index, true);
  SetActiveAt(s.WeaponImgInWeaponInfo, index, true);
}

// The button on the parent of each lock marker.
template <class F>
void ForEachListButton(const Showcase& s, F f) {
  for (const auto& lock : s.WeaponLock) {
    engine::Transform* parent = lock ? lock->transform()->parent() : nullptr;
    if (!parent) continue;
    if (auto* button = parent->gameObject()->GetComponent<engine::Button>()) f(*button, *parent);
  }
}

void HideOwnPanel(const Showcase& s) {
  if (engine::Transform* parent = s.transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace

bool Showcase::PrimaryListLive() {
  return CanvasPanelHandler::Instance && CanvasPanelHandler::Instance->PrimaryWeapon &&
         CanvasPanelHandler::Instance->PrimaryWeapon->activeInHierarchy();
}

void Showcase::OnEnable() {
  CounterForWeapon = 0;
  Instance = this;
}

void Showcase::Start() {
  Instance = this;
  LatestWeaponActive();
  if (SniperWeaponPanel) LatestSniperWeaponActive();
}

void Showcase::SecondaryWeaponActive() {
  PlayShowcaseClick();
  const int value = ChosenValue(kPrimary);
  if (value == 0) return;
  PlayerPrefs::SetInt("WeaponSelectedIndex", value);
  SecondaryWeapon->SetActive(true);
  HideOwnPanel(*this);
}

void Showcase::SelectButton() {
  PlayShowcaseClick();
  const int value = ChosenValue(kPistol);
  if (value != 0) {
    PlayerPrefs::SetInt("SWeaponSelectedIndex", value);
    LoadLevelFunc();
  }
  try {
    if (AdsManager_Mediation::Instance) AdsManager_Mediation::Instance->ShowInterstitial(1, nullptr);
  } catch (const std::exception&) {
  }
}

void Showcase::SniperWeaponActive() {
  PlayShowcaseClick();
  const int w = CounterForWeapon;
  if (w >= 0 && w < 3) {
    const int value = ChosenValue(kSniper);
    if (value == 0) return;
    PlayerPrefs::SetInt("SniperWeaponSelectedIndex", value);
    HideOwnPanel(*this);
  }
  if (!CanvasPanelHandler::Instance) return;
  CanvasPanelHandler& panels = *CanvasPanelHandler::Instance;
  panels.LoadingToGamePlay->SetActive(true);
  Ref<FadeCanvas>(panels.LoadingToGamePlay->GetComponent<FadeCanvas>())->OriginalState();
  GameObject& sniperPanel = *panels.WeaponSelectionSniper;
  Ref<FadeCanvas>(sniperPanel.GetComponent<FadeCanvas>())->SetEnabled(false);
  Ref<engine::CanvasGroup>(sniperPanel.GetComponent<engine::CanvasGroup>())->SetAlpha(0);
  Ref<engine::GraphicRaycaster>(sniperPanel.GetComponent<engine::GraphicRaycaster>())->SetEnabled(false);
}

// Hands the weapon panel over to the next menu step its transition names.
void Showcase::LoadLevelFunc() {
  PlayShowcaseClick();
  if (PlayerWeaponHolder) PlayerWeaponHolder->SetActive(false);
  for (auto& model : WeaponInHand)
    if (model) model->SetActive(false);
  GameObject& panel = *CanvasPanelHandler::Instance->WeaponSelection;
  Ref<FadeCanvas>(panel.GetComponent<FadeCanvas>())->StartFadeIn = true;
}

void Showcase::NextButton() {
  PlayShowcaseClick();
  if (PrimaryListLive()) {
    CounterForWeapon = CounterForWeapon >= kPrimaryBrowseLast ? 0 : CounterForWeapon + 1;
  } else if (CounterForWeapon >= kPistolBrowseLast) {
    CounterForWeapon = 0;
  } else if (CounterForWeapon >= 0) {
    ++CounterForWeapon;
  }
}

void Showcase::PreviousButton() {
  PlayShowcaseClick();
  if (PrimaryListLive()) {
    CounterForWeapon = CounterForWeapon <= 0 ? kPrimaryBrowseLast : CounterForWeapon - 1;
    return;
  }
  const bool pistolsShown = CanvasPanelHandler::Instance && CanvasPanelHandler::Instance->SecondaryWeapon &&
                            CanvasPanelHandler::Instance->SecondaryWeapon->activeInHierarchy();
  if (!pistolsShown) return;
  CounterForWeapon = CounterForWeapon <= 0 ? kPistolBrowseLast : CounterForWeapon - 1;
}

// Opens the list on its first weapon; the best owned one is chosen once the showcase is whole.
void Showcase::LatestWeaponActive() { CounterForWeapon = 0; }
void Showcase::LatestSniperWeaponActive() { CounterForWeapon = 0; }

void Showcase::WeaponActive(int i) {
  if (i < 1 || i > 16) return;
  ShowWeapon(*this, kPrimaryAtPosition[i - 1]);
}

void Showcase::WeaponActive2(int i) {
  if (i < 1 || i > 4) return;
  ShowWeapon(*this, i - 1);
}

void Showcase::DisableAllWeapons() {
  for (const auto* list : {&WeaponInHand, &WeaponImgInMainDisplay, &WeaponImgInWeaponInfo})
    for (const auto& entry : *list)
      if (entry) entry->SetActive(false);
}

void Showcase::ActiveAllButtons() {
  ForEachListButton(*this, [](engine::Button& b, engine::Transform&) { b.interactable = true; });
}

void Showcase::DeactiveAllButtons() {
  ForEachListButton(*this, [](engine::Button& b, engine::Transform&) { b.interactable = false; });
}

void Showcase::DeactiveAllPointingHandForWeapons() {
  for (const auto& lock : WeaponLock) {
    engine::Transform* parent = lock ? lock->transform()->parent() : nullptr;
    if (parent && parent->childCount() > 2) parent->GetChild(2)->gameObject()->SetActive(false);
  }
}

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
  t.Method("SecondaryWeaponActive", &Showcase::SecondaryWeaponActive);
  t.Method("SelectButton", &Showcase::SelectButton);
  t.Method("SniperWeaponActive", &Showcase::SniperWeaponActive);
  t.Method("LoadLevelFunc", &Showcase::LoadLevelFunc);
  t.Method("NextButton", &Showcase::NextButton);
  t.Method("PreviousButton", &Showcase::PreviousButton);
  t.Method("LatestWeaponActive", &Showcase::LatestWeaponActive);
  t.Method("LatestSniperWeaponActive", &Showcase::LatestSniperWeaponActive);
  t.Method("WeaponActive", &Showcase::WeaponActive);
  t.Method("WeaponActive2", &Showcase::WeaponActive2);
  t.Method("DisableAllWeapons", &Showcase::DisableAllWeapons);
  t.Method("ActiveAllButtons", &Showcase::ActiveAllButtons);
  t.Method("DeactiveAllButtons", &Showcase::DeactiveAllButtons);
  t.Method("DeactiveAllPointingHandForWeapons", &Showcase::DeactiveAllPointingHandForWeapons);
}

}  // namespace game
