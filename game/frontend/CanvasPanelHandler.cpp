/*
 * Drives the menu by switching panel objects on and off and by setting transition flags on their
 * FadeCanvas components. Awake publishes the instances, hides the main panels and opens one
 * according to stored preferences; from then on button handlers move between panels. Moves into
 * mode and level selection ask the old panel's fade to hand over and open the next panel at once,
 * while the matching back moves hide the panel being left, reset its fade and reopen the earlier
 * one. The chosen mode is kept in PlayerPrefs as SoldierMode, SniperMode and TankMode, which the
 * mode rotation reads.
 */
#include "game/frontend/CanvasPanelHandler.h"

#include <exception>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/ButtonScript.h"
#include "game/frontend/CanvasPanelHandlerPanels.h"
#include "game/frontend/FadeCanvas.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"

namespace game {

engine::Ref<CanvasPanelHandler> CanvasPanelHandler::Instance;

KESTREL_STATICS(CanvasPanelHandler) { CanvasPanelHandler::Instance = nullptr; }

using engine::PlayerPrefs;

namespace {

// Re-opens a panel whose transition may have been started: visible, usable, and not handing over.
void ReopenPanel(const engine::Ref<engine::GameObject>& panel) {
  FadeCanvas& fade = panels::PanelFade(panel);
  // The forward buttons set this flag to request a hand-over. It is cleared before the fade is
  // enabled, so the reopened panel does not carry on with the old request.
  fade.StartFadeIn = false;
  fade.SetEnabled(true);
  if (auto* group = panel->GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(1);
    group->interactable = true;
  }
  if (auto* raycaster = panel->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(true);
  panel->SetActive(true);
}

// Tolerates an unset panel and a panel without a FadeCanvas: the request is then dropped and the
// caller still opens its next panel. PanelFade, by contrast, throws when the component is absent.
void RequestPanelHandOver(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  if (auto* fade = panel->GetComponent<FadeCanvas>()) fade->StartFadeIn = true;
}

}  // namespace

namespace panels {

// Collects tweens object by object in list order, skipping unset objects. The order matters to
// callers: ModeBack plays only the first tween and ModesLogicPlayButton only the first half. The
// pointers are borrowed from the objects, so use the list at once and do not store it.
std::vector<engine::TweenAnimation*> PanelTweens(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::vector<engine::TweenAnimation*> tweens;
  for (const auto& obj : objects) {
    if (!obj) continue;
    for (engine::TweenAnimation* t : obj->GetComponents<engine::TweenAnimation>()) tweens.push_back(t);
  }
  return tweens;
}

void ClickSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

// For panels that cannot work without a fade: a missing component throws with the panel's name,
// which ends the calling handler at that point. The panel reference itself must be set, as it is
// not tested.
FadeCanvas& PanelFade(const engine::Ref<engine::GameObject>& panel) {
  auto* fade = panel->GetComponent<FadeCanvas>();
  if (!fade) throw engine::MissingReference("CanvasPanelHandler: panel " + panel->GetName() + " has no FadeCanvas");
  return *fade;
}

void ShowPanel(const engine::Ref<engine::GameObject>& panel) { panel->SetActive(true); }
void HidePanel(const engine::Ref<engine::GameObject>& panel) { panel->SetActive(false); }

// Makes a panel visible and reachable by pointers after LevelSelection_Back or a fade has changed
// it. Unlike ReopenPanel it leaves StartFadeIn and the group's interactable flag as they are.
// CanvasGroup and GraphicRaycaster are optional, FadeCanvas is not.
void OpenPanel(const engine::Ref<engine::GameObject>& panel) {
  panel->SetActive(true);
  PanelFade(panel).SetEnabled(true);
  if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  if (auto* raycaster = panel->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(true);
}

void ResetPanelTransition(const engine::Ref<engine::GameObject>& panel) { PanelFade(panel).OriginalState(); }

}  // namespace panels

// Publishes the instances, hides the panels, then opens the one that fits the stored progress. The
// hiding has to come first, because it would otherwise close the panel just chosen.
void CanvasPanelHandler::Awake() {
  engine::AudioListener::volume = 1;
  // Before `::` the name is looked up as a type, so the left side is the class and the right side
  // is this handler's field. It must be assigned before ModesLogic runs below, since the rotation
  // dereferences that instance.
  ModeSelectionAccordingToLevelComplete::Instance = ModeSelectionAccordingToLevelComplete;
  Instance = this;

  panels::HidePanel(LoadingPanel);
  panels::HidePanel(MainMenuPanel);
  panels::HidePanel(ModeSelection);
  panels::HidePanel(WeaponSelection);
  panels::HidePanel(LevelSelections);
  if (DogSelection) panels::HidePanel(DogSelection);

  // The sniper campaign counts as done after level 10, as the mode rotation counts it.
  const bool everyCampaignDone = PlayerPrefs::GetInt("TankLevel10Completed") == 1 &&
                                 PlayerPrefs::GetInt("SniperLevel10Completed") == 1 &&
                                 PlayerPrefs::GetInt("Level36Completed") == 1;
  // With all three campaigns done the stored panel number is ignored. The completion panel comes
  // up until GameCompleteOkButton stores OkButtonPressed as 1; later visits go straight to the
  // main menu.
  if (everyCampaignDone) {
    if (PlayerPrefs::GetInt("OkButtonPressed") != 0) {
      panels::HidePanel(GameCompletedPanel);
      if (Env) panels::ShowPanel(Env);
      panels::ShowPanel(MainMenuPanel);
    } else {
      panels::ShowPanel(GameCompletedPanel);
    }
  } else {
    // The number selects the panel to return to: 1 gives the main menu, 5 the weapon selection. A
    // number without a case, such as 3, opens nothing here.
    switch (PlayerPrefs::GetInt("PanelNumber")) {
      case 0:
        if (Env) panels::ShowPanel(Env);
        panels::ShowPanel(LoadingPanel);
        break;
      case 1:
        if (Env) panels::ShowPanel(Env);
        panels::ShowPanel(MainMenuPanel);
        break;
      case 2:
        panels::ShowPanel(ModeSelection);
        break;
      // This case has no fixed panel: ModesLogic decides between a level list and the mode
      // selection from the stored progress. Start does further loading for the same number.
      case 4:
        if (AdsManager_Mediation::Instance) {
          // An exception from the banner is logged and swallowed, so that ModesLogic below still
          // opens a panel.
          try {
            AdsManager_Mediation::Instance->HideBanner(AdsManager_Mediation::BannerType::LargeBannerType);
          } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("CanvasPanelHandler: banner hide failed: ") + e.what());
          }
        }
        // The download panel is closed only when the bundle is marked as downloaded and both
        // loaders exist; otherwise it is left as it stands.
        if (PlayerPrefs::GetInt("AssetBundleDownloaded") != 0 && LoadAddressables::Instance2 &&
            LoadAddressables::Instance2->DownloadLevels_Panel && AssetBundleSceneLoader::Instance) {
          LoadAddressables::Instance2->DownloadLevels_Panel->SetActive(false);
        }
        ModesLogic();
        break;
      case 5:
        panels::ShowPanel(WeaponSelection);
        break;
      case 6:
        panels::ShowPanel(ModeLevel_Mountain);
        break;
      default:
        break;
    }
  }

  // While FirstTime is stored as 0, the tutorial elements are shown and some of them are then
  // adjusted by index, so the order of Tutorial_Hands in the scene matters.
  if (PlayerPrefs::GetInt("FirstTime") == 0) {
    for (const auto& hand : Tutorial_Hands) {
      if (hand) hand->SetActive(true);
    }
    // Elements 6 to 8 are buttons that stay visible but cannot be pressed. A shorter list is cut
    // off by the size test: with 8 entries only 6 and 7 are handled. Unlike in the loop above,
    // entries here must be set.
    for (std::size_t i = 6; i <= 8 && i < Tutorial_Hands.size(); ++i) {
      auto* button = Tutorial_Hands.at(i)->GetComponent<engine::Button>();
      if (!button) throw engine::MissingReference("CanvasPanelHandler: tutorial element " + std::to_string(i) + " has no Button");
      button->interactable = false;
    }
    // Has to follow the loop that activates the whole list, or element 3 would be shown again.
    if (Tutorial_Hands.size() > 3) panels::HidePanel(Tutorial_Hands.at(3));
  }
}

// Refreshes the downloaded models and weapons when the menu opens on panel number 4.
// AssetBundleSceneLoader is only tested for presence; the work goes through the other two
// instances.
void CanvasPanelHandler::Start() {
  if (PlayerPrefs::GetInt("PanelNumber") == 4 && LoadAddressables_Ref::Instance && LoadAddressables::Instance2 &&
      AssetBundleSceneLoader::Instance) {
    LoadAddressables_Ref::Instance->EnableModelParts();
    LoadAddressables::Instance2->LoadDownloadedWeaponsAndGuns();
  }
}

// Lays out the mode carousel through the rotation before the mode panel is opened, so the panel
// appears with the right mode offered. The main menu is not hidden here; its fade is asked to hand
// over.
void CanvasPanelHandler::PlayButton() {
  if (Env) panels::HidePanel(Env);
  ModesLogicPlayButton();
  panels::ClickSound();
  RequestPanelHandOver(MainMenuPanel);
  panels::OpenPanel(ModeSelection);
}

// Goes to the same panel as PlayButton but leaves the carousel and the background object alone. It
// refreshes the soldier and sniper level lists instead, if a LevelSelection exists.
void CanvasPanelHandler::Mode() {
  panels::ClickSound();
  RequestPanelHandOver(MainMenuPanel);
  panels::OpenPanel(ModeSelection);
  if (LevelSelection::Instance) {
    LevelSelection::Instance->NewlyActiveLevel();
    LevelSelection::Instance->SniperNewlyActiveLevel();
  }
}

// Stores soldier as the only active mode, refreshes its level list and hands over from the mode
// panel. The other two flags must be cleared as well, because the rotation tests soldier, then
// sniper, then tank, and the first flag found set wins.
void CanvasPanelHandler::ModeToLevelSelection() {
  panels::HidePanel(MainMenuPanel);
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("SniperMode", 0);
  PlayerPrefs::SetInt("TankMode", 0);
  if (LevelSelection::Instance) LevelSelection::Instance->NewlyActiveLevel();
  panels::ClickSound();
  FadeCanvas& fade = panels::PanelFade(ModeSelection);
  // The destination flag is set before StartFadeIn, so the fade already knows the target when the
  // request is seen.
  fade.ModeToLevelSelection = true;
  fade.StartFadeIn = true;
  // The level lists share the screen, so the other modes' lists are closed before this one is
  // opened.
  panels::HidePanel(LevelSelectionTankMode);
  panels::HidePanel(LevelSelectionSniperMode);
  panels::OpenPanel(LevelSelections);
}

// The sniper counterpart of ModeToLevelSelection: same order of steps, with its own flag, refresh
// call and list. SoldierMode must become 0 here, or the rotation would still take the soldier
// branch.
void CanvasPanelHandler::ModeToLevelSelectionSniperMode() {
  panels::HidePanel(MainMenuPanel);
  PlayerPrefs::SetInt("SniperMode", 1);
  PlayerPrefs::SetInt("SoldierMode", 0);
  PlayerPrefs::SetInt("TankMode", 0);
  if (LevelSelection::Instance) LevelSelection::Instance->SniperNewlyActiveLevel();
  panels::ClickSound();
  FadeCanvas& fade = panels::PanelFade(ModeSelection);
  fade.ModeToLevelSelectionSniperMode = true;
  fade.StartFadeIn = true;
  panels::HidePanel(LevelSelectionTankMode);
  panels::HidePanel(LevelSelections);
  panels::OpenPanel(LevelSelectionSniperMode);
  panels::HidePanel(LevelSelections);
}

// The tank counterpart. Both other flags must be cleared, since tank is the last mode the rotation
// tests.
void CanvasPanelHandler::ModeToLevelSelectionTankMode() {
  panels::HidePanel(MainMenuPanel);
  PlayerPrefs::SetInt("TankMode", 1);
  PlayerPrefs::SetInt("SniperMode", 0);
  PlayerPrefs::SetInt("SoldierMode", 0);
  if (LevelSelection::Instance) LevelSelection::Instance->TankNewlyActiveLevel();
  panels::ClickSound();
  FadeCanvas& fade = panels::PanelFade(ModeSelection);
  // The field is spelled Section here, unlike the two flags used for the other modes.
  fade.ModeToLevelSectionTankMode = true;
  fade.StartFadeIn = true;
  panels::HidePanel(LevelSelectionSniperMode);
  panels::HidePanel(LevelSelections);
  panels::OpenPanel(LevelSelectionTankMode);
  panels::HidePanel(LevelSelections);
}

// Returns to the main menu. The tweens are collected once, all are rewound, and only the first is
// played.
void CanvasPanelHandler::ModeBack() {
  if (Env) panels::ShowPanel(Env);
  const auto tweens = panels::PanelTweens(MainMenuObjs_ForSwaylo);
  for (engine::TweenAnimation* t : tweens) t->Rewind();
  // The test guards front(), which is undefined on an empty vector; the list is empty when no
  // listed object has a tween.
  if (!tweens.empty()) tweens.front()->Play();
  panels::ClickSound();
  // PlayButton and Mode left StartFadeIn set on the main menu, so it needs ReopenPanel, which
  // clears the flag, and not OpenPanel.
  ReopenPanel(MainMenuPanel);
  panels::HidePanel(ModeSelection);
  panels::ResetPanelTransition(ModeSelection);
}

// Returns from the soldier list to the mode panel. Here all tweens are restarted, unlike in
// ModeBack. The list's transition is reset last, so that the next visit does not begin with
// leftovers of this one.
void CanvasPanelHandler::LevelSelectionBack() {
  for (engine::TweenAnimation* t : panels::PanelTweens(ModeSelectionObjs_ForSwaylo)) t->Restart();
  panels::ClickSound();
  ReopenPanel(ModeSelection);
  panels::HidePanel(LevelSelectionSniperMode);
  panels::HidePanel(LevelSelections);
  panels::ResetPanelTransition(LevelSelections);
}

// As LevelSelectionBack, but it is the sniper list whose transition is reset, as that is the panel
// being left.
void CanvasPanelHandler::SniperLevelSelectionBack() {
  for (engine::TweenAnimation* t : panels::PanelTweens(ModeSelectionObjs_ForSwaylo)) t->Restart();
  panels::ClickSound();
  ReopenPanel(ModeSelection);
  panels::HidePanel(LevelSelections);
  panels::HidePanel(LevelSelectionSniperMode);
  panels::ResetPanelTransition(LevelSelectionSniperMode);
}

// As LevelSelectionBack for the tank list.
void CanvasPanelHandler::TankLevelSelectionBack() {
  for (engine::TweenAnimation* t : panels::PanelTweens(ModeSelectionObjs_ForSwaylo)) t->Restart();
  panels::ClickSound();
  ReopenPanel(ModeSelection);
  panels::HidePanel(LevelSelections);
  panels::HidePanel(LevelSelectionTankMode);
  panels::ResetPanelTransition(LevelSelectionTankMode);
}

// Goes from weapon selection back to the soldier list. OpenPanel restores the list's alpha and
// raycaster, and the weapon panel must carry a FadeCanvas or the reset throws.
void CanvasPanelHandler::Mode_Back() {
  panels::ClickSound();
  panels::OpenPanel(LevelSelections);
  panels::HidePanel(WeaponSelection);
  panels::ResetPanelTransition(WeaponSelection);
}

void CanvasPanelHandler::SniperWeaponSelection_BackButton() {
  panels::ClickSound();
  panels::OpenPanel(LevelSelectionSniperMode);
  panels::HidePanel(WeaponSelectionSniper);
  panels::ResetPanelTransition(WeaponSelectionSniper);
}

// Swaps the two weapon panels directly, with no fade, so neither needs a FadeCanvas.
void CanvasPanelHandler::BackPrimaryWeapon() {
  panels::ClickSound();
  panels::HidePanel(SecondaryWeapon);
  panels::ShowPanel(PrimaryWeapon);
}

void CanvasPanelHandler::MainMenuToLocalization() {
  panels::ClickSound();
  panels::ShowPanel(LocalizationPanel);
  panels::HidePanel(MainMenuPanel);
}

void CanvasPanelHandler::LocalizationToMainMenu() {
  panels::ClickSound();
  panels::HidePanel(LocalizationPanel);
  panels::ShowPanel(MainMenuPanel);
}

// Storing OkButtonPressed is what makes Awake skip the completion panel on later visits.
void CanvasPanelHandler::GameCompleteOkButton() {
  PlayerPrefs::SetInt("OkButtonPressed", 1);
  panels::HidePanel(GameCompletedPanel);
  if (Env) panels::ShowPanel(Env);
  panels::ShowPanel(MainMenuPanel);
  // By name: the rate-us step belongs to the button component, which may not offer it.
  if (ButtonScript::Instance) ButtonScript::Instance->gameObject()->SendMessage("RateUsMenu");
}

// Records the accepted policy before moving on to the loading panel.
void CanvasPanelHandler::LoadingPanelActive() {
  panels::ClickSound();
  PlayerPrefs::SetInt("PrivacyPolicy", 1);
  panels::HidePanel(PrivacyPolicyPanel);
  if (Env) panels::ShowPanel(Env);
  panels::ShowPanel(LoadingPanel);
}

// The address comes from the scene; when it is empty the button only logs a warning and opens
// nothing.
void CanvasPanelHandler::PrivacyLinkButton() {
  if (PrivacyPolicyURL.empty()) {
    engine::Debug::LogWarning("CanvasPanelHandler: no privacy-policy address is set");
    return;
  }
  engine::Application::OpenURL(PrivacyPolicyURL);
}

// LevelName must have been stored before this button is used, as its value is passed on as the
// scene to load. The loading panel is shown before the load is requested.
void CanvasPanelHandler::CharacterSelection_SelectButton() {
  panels::ClickSound();
  panels::HidePanel(WeaponSelection);
  panels::ShowPanel(DifficultyLevelLoading);
  engine::SceneManager::LoadScene(PlayerPrefs::GetString("LevelName"));
}

void CanvasPanelHandler::LevelSelection_Back() {
  panels::ClickSound();
  // The list stays enabled, only invisible and out of reach of pointers.
  panels::PanelFade(LevelSelections).SetEnabled(false);
  // Alpha 0 hides the list from view but does not stop it from catching touches; switching off the
  // raycaster does that. OpenPanel undoes both.
  if (auto* group = LevelSelections->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  if (auto* raycaster = LevelSelections->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(false);
  panels::ShowPanel(MainMenuPanel);
  FadeCanvas& menu = panels::PanelFade(MainMenuPanel);
  // The reset comes before MenuToLevelSelection is set, so that it cannot undo the flag.
  menu.OriginalState();
  menu.MenuToLevelSelection = true;
}

void CanvasPanelHandler::CityLevel() {
  panels::ClickSound();
  PlayerPrefs::SetInt("ModeSelected", 1);
  panels::HidePanel(WeaponSelection);
  panels::ShowPanel(LevelSelections);
}

// The click sounds even when the mode is locked; unless ZooEnv is 1, nothing else happens.
void CanvasPanelHandler::ZooLevel() {
  panels::ClickSound();
  if (PlayerPrefs::GetInt("ZooEnv") != 1) return;
  PlayerPrefs::SetInt("ModeSelected", 2);
  panels::HidePanel(WeaponSelection);
  panels::ShowPanel(ModeLevel_Zoo);
}

// Reloads the menu by scene name and not by switching panels, so the panel shown next depends on
// the stored preferences.
void CanvasPanelHandler::FreeModeLevel_Back() {
  panels::ClickSound();
  engine::SceneManager::LoadScene("Selection");
}

void CanvasPanelHandler::MountainLevel() {}
void CanvasPanelHandler::FreeMode() {}
void CanvasPanelHandler::ShowBanner() {}
void CanvasPanelHandler::ButtonsOffAnimation() {}

// Binds string names to members. The strings are plain text that the compiler does not compare
// with the members, so a rename has to consider both. RunModeRotation is private and left out,
// being reached through ModesLogic and ModesLogicPlayBtn.
KESTREL_COMPONENT(CanvasPanelHandler, Behaviour) {
  t.Field("PrivacyPolicyPanel", &CanvasPanelHandler::PrivacyPolicyPanel);
  t.Field("LoadingPanel", &CanvasPanelHandler::LoadingPanel);
  t.Field("MainMenuPanel", &CanvasPanelHandler::MainMenuPanel);
  t.Field("ModeSelection", &CanvasPanelHandler::ModeSelection);
  t.Field("LevelSelections", &CanvasPanelHandler::LevelSelections);
  t.Field("LevelSelectionSniperMode", &CanvasPanelHandler::LevelSelectionSniperMode);
  t.Field("LevelSelectionTankMode", &CanvasPanelHandler::LevelSelectionTankMode);
  t.Field("WeaponSelection", &CanvasPanelHandler::WeaponSelection);
  t.Field("WeaponSelectionSniper", &CanvasPanelHandler::WeaponSelectionSniper);
  t.Field("PrimaryWeapon", &CanvasPanelHandler::PrimaryWeapon);
  t.Field("SecondaryWeapon", &CanvasPanelHandler::SecondaryWeapon);
  t.Field("PrimaryWeaponSelectButtonScript", &CanvasPanelHandler::PrimaryWeaponSelectButtonScript);
  t.Field("DogSelection", &CanvasPanelHandler::DogSelection);
  t.Field("LoadingToGamePlay", &CanvasPanelHandler::LoadingToGamePlay);
  t.Field("DifficultyLevelLoading", &CanvasPanelHandler::DifficultyLevelLoading);
  t.Field("LocalizationPanel", &CanvasPanelHandler::LocalizationPanel);
  t.Field("ModeLevel_Zoo", &CanvasPanelHandler::ModeLevel_Zoo);
  t.Field("ModeLevel_Mountain", &CanvasPanelHandler::ModeLevel_Mountain);
  t.Field("GameCompletedPanel", &CanvasPanelHandler::GameCompletedPanel);
  t.Field("Env", &CanvasPanelHandler::Env);
  t.Field("Tutorial_Hands", &CanvasPanelHandler::Tutorial_Hands);
  t.Field("ModeSelectionAccordingToLevelComplete", &CanvasPanelHandler::ModeSelectionAccordingToLevelComplete);
  t.Field("MainMenuObjs_ForSwaylo", &CanvasPanelHandler::MainMenuObjs_ForSwaylo);
  t.Field("ModeSelectionObjs_ForSwaylo", &CanvasPanelHandler::ModeSelectionObjs_ForSwaylo);
  t.Field("PrivacyPolicyURL", &CanvasPanelHandler::PrivacyPolicyURL);
  t.Method("PlayButton", &CanvasPanelHandler::PlayButton);
  t.Method("Mode", &CanvasPanelHandler::Mode);
  t.Method("ModeToLevelSelection", &CanvasPanelHandler::ModeToLevelSelection);
  t.Method("ModeToLevelSelectionSniperMode", &CanvasPanelHandler::ModeToLevelSelectionSniperMode);
  t.Method("ModeToLevelSelectionTankMode", &CanvasPanelHandler::ModeToLevelSelectionTankMode);
  t.Method("ModeBack", &CanvasPanelHandler::ModeBack);
  t.Method("LevelSelectionBack", &CanvasPanelHandler::LevelSelectionBack);
  t.Method("SniperLevelSelectionBack", &CanvasPanelHandler::SniperLevelSelectionBack);
  t.Method("TankLevelSelectionBack", &CanvasPanelHandler::TankLevelSelectionBack);
  t.Method("Mode_Back", &CanvasPanelHandler::Mode_Back);
  t.Method("SniperWeaponSelection_BackButton", &CanvasPanelHandler::SniperWeaponSelection_BackButton);
  t.Method("BackPrimaryWeapon", &CanvasPanelHandler::BackPrimaryWeapon);
  t.Method("MainMenuToLocalization", &CanvasPanelHandler::MainMenuToLocalization);
  t.Method("LocalizationToMainMenu", &CanvasPanelHandler::LocalizationToMainMenu);
  t.Method("GameCompleteOkButton", &CanvasPanelHandler::GameCompleteOkButton);
  t.Method("LoadingPanelActive", &CanvasPanelHandler::LoadingPanelActive);
  t.Method("PrivacyLinkButton", &CanvasPanelHandler::PrivacyLinkButton);
  t.Method("CharacterSelection_SelectButton", &CanvasPanelHandler::CharacterSelection_SelectButton);
  t.Method("LevelSelection_Back", &CanvasPanelHandler::LevelSelection_Back);
  t.Method("CityLevel", &CanvasPanelHandler::CityLevel);
  t.Method("ZooLevel", &CanvasPanelHandler::ZooLevel);
  t.Method("FreeModeLevel_Back", &CanvasPanelHandler::FreeModeLevel_Back);
  t.Method("MountainLevel", &CanvasPanelHandler::MountainLevel);
  t.Method("FreeMode", &CanvasPanelHandler::FreeMode);
  t.Method("ShowBanner", &CanvasPanelHandler::ShowBanner);
  t.Method("ButtonsOffAnimation", &CanvasPanelHandler::ButtonsOffAnimation);
  t.Method("ModesLogic", &CanvasPanelHandler::ModesLogic);
  t.Method("ModesLogicPlayButton", &CanvasPanelHandler::ModesLogicPlayButton);
  t.Method("ModesLogicPlayBtn", &CanvasPanelHandler::ModesLogicPlayBtn);
}

}  // namespace game
