/*
 * Steps a panel through show, wait and hand-over in Update, with alpha switched between 0 and 1
 * rather than blended. Start keeps the configured time so that OriginalState can restore it for
 * the next showing. Once the timer is at or below zero, the level loading screen, recognised by
 * its object name, waits for LoadingToLevel, while other panels wait for StartFadeIn and then
 * follow the first destination flag that is set. Other components drive it by setting these flags,
 * and a flag is cleared as it is used.
 */
#include "game/frontend/FadeCanvas.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_content/AdsManager_Mediation.h"

namespace game {

namespace {
constexpr const char* kLevelLoadingScreen = "LoadingLevelSelection";
}

void FadeCanvas::Start() {
  // Taken before Update starts counting time down.
  defaulttime = time;
  canvas = GetComponent<engine::CanvasGroup>();
  FadeOutBool = true;
  gameObject()->SetActive(true);
}

void FadeCanvas::Update() {
  // Show step. A panel that keeps its alpha is shown as it stands.
  if (FadeOutBool) {
    FadeOut();
    if (!DonotFade && canvas->alpha() < 1) return;
    FadeOutBool = false;
  }

  // The timer runs whether or not a hand-over was asked for.
  time -= Speed * engine::Time::deltaTime;
  // With time 1 and Speed 2 this opens after half a second and stays open, since time keeps
  // falling until OriginalState resets it.
  if (time > 0) return;

  if (gameObject()->GetName() == kLevelLoadingScreen) {
    if (!LoadingToLevel) return;
    LoadingToLevel = false;  // cleared first, so the load starts once whatever the banner does
    if (AdsManager_Mediation::Instance) {
      try {
        AdsManager_Mediation::Instance->ShowBanner(AdsManager_Mediation::BannerType::LargeBannerType,
                                                   AdsManager_Mediation::BannerPosition::Centered);
      } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("FadeCanvas: banner failed: ") + e.what());
      }
    }
    // The scene name comes from the saved "LevelName", so a level button must have written it
    // before LoadingToLevel is raised.
    engine::SceneManager::LoadSceneAsync(engine::PlayerPrefs::GetString("LevelName"));
    // LevelButtonHandler moves its tutorial hands only while this is 0.
    engine::PlayerPrefs::SetInt("FirstTime", 1);
    return;
  }

  if (!StartFadeIn) return;
  FadeIn();
  // Waits for the panel to be invisible; a panel that keeps its alpha hands over as it stands.
  if (!DonotFade && canvas->alpha() > 0) return;

  // One destination per hand-over: the order of these tests decides when several flags are set,
  // and the ones not reached stay set.
  if (BeforeLoadingToLoading) {
    engine::PlayerPrefs::SetInt("PanelNumber", 0);
    engine::SceneManager::LoadSceneAsync("MainMenu");
    BeforeLoadingToLoading = false;
  } else if (LoadingToMenu) {
    LoadingToMenu = false;
    MainMenu->SetActive(true);
  } else if (MenuToModeSelection) {
    MenuToModeSelection = false;
    ModeSelection->SetActive(true);
  } else if (ModeToLevelSelection) {
    ModeToLevelSelection = false;
    LevelSelection->SetActive(true);
  } else if (ModeToLevelSelectionSniperMode) {
    ModeToLevelSelectionSniperMode = false;
    // The ordinary list is hidden first, so that it is not left showing with the sniper list.
    LevelSelection->SetActive(false);
    LevelSelection_SniperMode->SetActive(true);
  } else if (ModeToLevelSectionTankMode) {
    ModeToLevelSectionTankMode = false;
    LevelSelection->SetActive(false);
    LevelSelection_TankMode->SetActive(true);
  } else if (MenuToLevelSelection) {
    MenuToLevelSelection = false;
    LevelSelection->SetActive(true);
  } else if (LevelSelectionToWeaponSelection) {
    LevelSelectionToWeaponSelection = false;
    WeaponSelection->SetActive(true);
  } else if (WeaponSelectionToDogSelection) {
    WeaponSelectionToDogSelection = false;
    DogSelection->SetActive(true);
  } else if (DogSelectionToLoading) {
    DogSelectionToLoading = false;
    LoadingLevel->SetActive(true);
  } else {
    // StartFadeIn stays set, so a destination flag raised later is followed on the next Update.
    return;  // nothing to hand over to: the panel stays, invisible
  }
  // Reset before hiding, so the next showing begins with a full timer, a pending show step and no
  // request left over.
  OriginalState();
  gameObject()->SetActive(false);
}

void FadeCanvas::OriginalState() {
  FadeOutBool = true;
  StartFadeIn = false;
  time = defaulttime;
  // canvas is fetched in Start, so a call that comes earlier resets the flags and timer only.
  if (canvas) {
    if (!DonotFade) canvas->SetAlpha(0);
    canvas->interactable = true;
  }
}

// Makes the panel fully visible in one step, the reverse of what the name suggests; FadeIn is the
// one that hides it.
void FadeCanvas::FadeOut() {
  if (!DonotFade) canvas->SetAlpha(1);
}

void FadeCanvas::FadeIn() {
  if (!DonotFade) canvas->SetAlpha(0);
}

void FadeCanvas::Banner() {}

KESTREL_COMPONENT(FadeCanvas, Behaviour) {
  t.Field("Speed", &FadeCanvas::Speed);
  t.Field("time", &FadeCanvas::time);
  t.Field("defaulttime", &FadeCanvas::defaulttime);
  t.Field("canvas", &FadeCanvas::canvas);
  t.Field("FadeOutBool", &FadeCanvas::FadeOutBool);
  t.Field("StartFadeIn", &FadeCanvas::StartFadeIn);
  t.Field("DonotFade", &FadeCanvas::DonotFade);
  t.Field("BeforeLoadingToLoading", &FadeCanvas::BeforeLoadingToLoading);
  t.Field("LoadingToMenu", &FadeCanvas::LoadingToMenu);
  t.Field("MenuToModeSelection", &FadeCanvas::MenuToModeSelection);
  t.Field("ModeToLevelSelection", &FadeCanvas::ModeToLevelSelection);
  t.Field("ModeToLevelSelectionSniperMode", &FadeCanvas::ModeToLevelSelectionSniperMode);
  t.Field("ModeToLevelSectionTankMode", &FadeCanvas::ModeToLevelSectionTankMode);
  t.Field("MenuToLevelSelection", &FadeCanvas::MenuToLevelSelection);
  t.Field("LevelSelectionToWeaponSelection", &FadeCanvas::LevelSelectionToWeaponSelection);
  t.Field("WeaponSelectionToDogSelection", &FadeCanvas::WeaponSelectionToDogSelection);
  t.Field("DogSelectionToLoading", &FadeCanvas::DogSelectionToLoading);
  t.Field("LoadingToLevel", &FadeCanvas::LoadingToLevel);
  t.Field("MainMenu", &FadeCanvas::MainMenu);
  t.Field("ModeSelection", &FadeCanvas::ModeSelection);
  t.Field("LevelSelection", &FadeCanvas::LevelSelection);
  t.Field("LevelSelection_SniperMode", &FadeCanvas::LevelSelection_SniperMode);
  t.Field("LevelSelection_TankMode", &FadeCanvas::LevelSelection_TankMode);
  t.Field("WeaponSelection", &FadeCanvas::WeaponSelection);
  t.Field("DogSelection", &FadeCanvas::DogSelection);
  t.Field("LoadingLevel", &FadeCanvas::LoadingLevel);
  t.Method("OriginalState", &FadeCanvas::OriginalState);
  t.Method("FadeOut", &FadeCanvas::FadeOut);
  t.Method("FadeIn", &FadeCanvas::FadeIn);
  t.Method("Banner", &FadeCanvas::Banner);
}

}  // namespace game
