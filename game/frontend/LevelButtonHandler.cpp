/*
 * Handles level choice in two taps that share StagesSelectionWithAnimation::Counter.
 * ButtonLevelSelected stores the zero-based index, marks the entry and shows the Select button for
 * the mode keys that are set; CityLevel_1, SniperModeLevels or TankModeLevels then reads that
 * index, checks the level's unlock key, saves the level number and scene name and changes panels.
 * The list tap must therefore come first. Soldier and sniper levels go on to a weapon panel, tank
 * levels straight to the loading panel. The saved "LevelName" is what FadeCanvas later loads.
 */
#include "game/frontend/LevelButtonHandler.h"

#include <exception>
#include <string>

#include "engine/packages/ui_shine/UIShine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/StagesSelectionWithAnimation.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

Ref<LevelButtonHandler> LevelButtonHandler::Instance;

KESTREL_STATICS(LevelButtonHandler) { LevelButtonHandler::Instance = nullptr; }

namespace {

void PlayLevelButtonClick() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

bool LevelKeyCompleted(const std::string& prefix, int level) {
  return PlayerPrefs::GetInt(prefix + std::to_string(level) + "Completed") == 1;
}

// Level k+1 of a list is open when it is the first, or when level k was completed.
bool LevelUnlocked(const std::string& prefix, int counter, int lastOpenedByKey) {
  if (counter == 0) return true;
  // With prefix "Level" and counter 3, "Level3Completed" must be 1 for level 4 to open. A
  // lastOpenedByKey of 35 makes level 36 the last that can open, and a negative counter is
  // refused.
  return counter >= 1 && counter <= lastOpenedByKey && LevelKeyCompleted(prefix, counter);
}

// The panel a Select leaves: its transition stops and it takes no more input.
void LeaveListPanel(GameObject& panel) {
  // Disabled before the alpha is cleared, because a show step still pending in FadeCanvas::Update
  // would set it back to 1.
  Ref<FadeCanvas>(panel.GetComponent<FadeCanvas>())->SetEnabled(false);
  Ref<engine::CanvasGroup>(panel.GetComponent<engine::CanvasGroup>())->SetAlpha(0);
  Ref<engine::GraphicRaycaster>(panel.GetComponent<engine::GraphicRaycaster>())->SetEnabled(false);
}

void OpenNextPanel(GameObject& panel) {
  panel.SetActive(true);
  // Unless DonotFade is set, this leaves the panel at alpha 0 with its show step pending, so its
  // own Update makes it visible.
  Ref<FadeCanvas>(panel.GetComponent<FadeCanvas>())->OriginalState();
}

Button_Which_Show_Weapon_OneByOne* PrimaryShowcaseOfMenu() {
  // The persistent holder's copy comes first, but after a scene change it may still name the old
  // menu's panel, which is gone: then the menu's own reference serves.
  GameObject* holder = nullptr;
  if (LoadAddressables::Instance2) holder = LoadAddressables::Instance2->PrimaryWeapon_SelectButtonScript.get();
  if (!holder && CanvasPanelHandler::Instance)
    holder = CanvasPanelHandler::Instance->PrimaryWeaponSelectButtonScript.get();
  // Null when there is no holder or it lacks the component; the caller checks for it.
  return holder ? holder->GetComponent<Button_Which_Show_Weapon_OneByOne>() : nullptr;
}

}  // namespace

void LevelButtonHandler::Awake() {
  Instance = this;
  // Select stays hidden until ButtonLevelSelected has stored a level for it to use.
  if (SelectButtonSniper) SelectButtonSniper->SetActive(false);
  if (SelectButton) SelectButton->SetActive(false);
}

// Needs a first child on every level button, which serves as the marker; an index outside the list
// turns all markers off.
void LevelButtonHandler::HighlightOnly(std::vector<LevelsObj>& list, int l) {
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject& button = *list[i].LevelButton;
    button.transform()->GetChild(0)->gameObject()->SetActive(static_cast<int>(i) == l);
    // Any tap stops the shine on every entry.
    if (auto* shine = button.GetComponent<engine::UIShine>()) shine->SetEnabled(false);
  }
}

void LevelButtonHandler::ButtonLevelSelected(int l) {
  StagesSelectionWithAnimation::Counter = l;
  LevelSelection* lists = LevelSelection::Instance.get();
  // The mode keys are tested separately, so each one that is nonzero gets its Select button and
  // markers.
  if (PlayerPrefs::GetInt("SoldierMode") != 0) {
    if (auto* showcase = PrimaryShowcaseOfMenu()) showcase->LatestWeaponActive();
    if (SelectButton) SelectButton->SetActive(true);
    // Until the first level load sets "FirstTime" to 1, the tutorial moves from the third hand to
    // the fourth; at() throws if there are fewer than four.
    if (PlayerPrefs::GetInt("FirstTime") == 0 && CanvasPanelHandler::Instance) {
      auto& hands = CanvasPanelHandler::Instance->Tutorial_Hands;
      hands.at(2)->SetActive(false);
      hands.at(3)->SetActive(true);
    }
    if (lists) HighlightOnly(lists->Objs, l);
  }
  if (PlayerPrefs::GetInt("SniperMode") != 0) {
    if (SelectButtonSniper) SelectButtonSniper->SetActive(true);
    if (lists) HighlightOnly(lists->SniperLevelObjs, l);
  }
  if (PlayerPrefs::GetInt("TankMode") != 0) {
    if (SelectButtonTank) SelectButtonTank->SetActive(true);
    if (lists) HighlightOnly(lists->TanksLevelObjs, l);
  }
  PlayLevelButtonClick();
}

void LevelButtonHandler::CityLevel_1() {
  try {
    PlayLevelButtonClick();
    const int k = StagesSelectionWithAnimation::Counter;
    if (!LevelUnlocked("Level", k, 35)) return;
    // Despite the name this opens the weapon panel. It runs before the keys are saved, so if it
    // throws, the previous level choice stays stored.
    ShowInterstitial_Ad();
    PlayerPrefs::SetInt("LevelSelected", k + 1);
    PlayerPrefs::SetString("LevelName", SoldierLevelSceneName(k + 1));
  } catch (const std::exception&) {
  }
}

void LevelButtonHandler::SniperModeLevels() {
  try {
    PlayLevelButtonClick();
    const int k = StagesSelectionWithAnimation::Counter;
    if (!LevelUnlocked("SniperLevel", k, 11)) return;
    PlayerPrefs::SetInt("LevelSelected", k + 1);
    // All sniper levels share one scene; "LevelSelected" is what tells them apart.
    PlayerPrefs::SetString("LevelName", "SniperMode");
    SniperWeaponSelectionActive();
  } catch (const std::exception&) {
  }
}

void LevelButtonHandler::TankModeLevels() {
  try {
    PlayLevelButtonClick();
    const int k = StagesSelectionWithAnimation::Counter;
    // Completing levels 1 to 9 opens 2 to 10, so index 10 and above is refused.
    if (LevelUnlocked("TankLevel", k, 9)) {
      ShowInterstitial_Ad2();
      PlayerPrefs::SetInt("LevelSelected", k + 1);
      PlayerPrefs::SetString("LevelName", "TankMode");
    }
    // Asked for on every tap, whether or not a level was chosen.
    if (AdsManager_Mediation::Instance) AdsManager_Mediation::Instance->ShowInterstitial(1, nullptr);
  } catch (const std::exception&) {
  }
}

void LevelButtonHandler::ShowInterstitial_Ad() {
  if (!CanvasPanelHandler::Instance) return;
  CanvasPanelHandler& panels = *CanvasPanelHandler::Instance;
  OpenNextPanel(*panels.WeaponSelection);
  LeaveListPanel(*panels.LevelSelections);
}

void LevelButtonHandler::SniperWeaponSelectionActive() {
  if (!CanvasPanelHandler::Instance) return;
  CanvasPanelHandler& panels = *CanvasPanelHandler::Instance;
  OpenNextPanel(*panels.WeaponSelectionSniper);
  LeaveListPanel(*panels.LevelSelectionSniperMode);
  // The sniper list's object is switched off too, where the other two lists are only made
  // invisible and deaf to input.
  panels.LevelSelectionSniperMode->SetActive(false);
}

void LevelButtonHandler::ShowInterstitial_Ad2() {
  if (!CanvasPanelHandler::Instance) return;
  CanvasPanelHandler& panels = *CanvasPanelHandler::Instance;
  // No weapon step for tanks: the loading panel follows directly.
  OpenNextPanel(*panels.LoadingToGamePlay);
  LeaveListPanel(*panels.LevelSelectionTankMode);
}

// Takes an unfilled slot in the list as nothing to hide.
void LevelButtonHandler::DisableLoadingObj() {
  for (auto& panel : LoadingPanels)
    if (panel) panel->SetActive(false);
}

void LevelButtonHandler::ShowBanner() {}
void LevelButtonHandler::ShowAd() {}

KESTREL_COMPONENT(LevelButtonHandler, Behaviour) {
  t.Field("Buttons", &LevelButtonHandler::Buttons);
  t.Field("Level_Panel", &LevelButtonHandler::Level_Panel);
  t.Field("LoadingPanels", &LevelButtonHandler::LoadingPanels);
  t.Field("SelectButton", &LevelButtonHandler::SelectButton);
  t.Field("SelectButtonSniper", &LevelButtonHandler::SelectButtonSniper);
  t.Field("SelectButtonTank", &LevelButtonHandler::SelectButtonTank);
  t.Method("ButtonLevelSelected", &LevelButtonHandler::ButtonLevelSelected);
  t.Method("CityLevel_1", &LevelButtonHandler::CityLevel_1);
  t.Method("SniperModeLevels", &LevelButtonHandler::SniperModeLevels);
  t.Method("TankModeLevels", &LevelButtonHandler::TankModeLevels);
  t.Method("ShowInterstitial_Ad", &LevelButtonHandler::ShowInterstitial_Ad);
  t.Method("SniperWeaponSelectionActive", &LevelButtonHandler::SniperWeaponSelectionActive);
  t.Method("ShowInterstitial_Ad2", &LevelButtonHandler::ShowInterstitial_Ad2);
  t.Method("DisableLoadingObj", &LevelButtonHandler::DisableLoadingObj);
  t.Method("ShowBanner", &LevelButtonHandler::ShowBanner);
  t.Method("ShowAd", &LevelButtonHandler::ShowAd);
}

}  // namespace game
