#include "game/frontend/ButtonScript.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"

namespace game {

using engine::PlayerPrefs;

engine::Ref<ButtonScript> ButtonScript::Instance;

KESTREL_STATICS(ButtonScript) { ButtonScript::Instance = nullptr; }

namespace {

void ClickSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

void HideMediumRectangle() {
  if (AdsManager_Mediation::Instance)
    AdsManager_Mediation::Instance->HideBanner(AdsManager_Mediation::BannerType::LargeBannerType);
}

void Show(const engine::Ref<engine::GameObject>& obj) {
  if (obj) obj->SetActive(true);
}

// The end screen's loading overlays, while the next scene loads.
void ShowEndLoading(bool nextLevel) {
  if (!GameOverAndCompleteHandler::Instance) return;
  Show(GameOverAndCompleteHandler::Instance->GameOverNextLoading);
  if (nextLevel) Show(GameOverAndCompleteHandler::Instance->GameCompleteNextLoading);
}

}  // namespace

void ButtonScript::Awake() { Instance = this; }

void ButtonScript::Tick() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("MainMenu");
}

void ButtonScript::DisableMusicBecauseOfActionCam() {
  for (const auto& obj : MusicObjs) {
    if (!obj) continue;
    if (auto* source = obj->GetComponent<engine::AudioSource>()) source->SetEnabled(false);
  }
}

void ButtonScript::Retry() {
  ClickSound();
  HideMediumRectangle();
  ShowEndLoading(false);
  if (ButtonController::Instance && ButtonController::Instance->Dog) engine::Destroy(ButtonController::Instance->Dog.get());
  if (TempGameManager::Instance && TempGameManager::Instance->HUDCanvas) {
    if (auto* hud = TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>()) hud->SetAlpha(1);
  }
  Show(LoadingPanel);
  engine::Time::timeScale = 1;
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadSceneAsync(scene->name());
}

void ButtonScript::MainMenu() {
  ClickSound();
  HideMediumRectangle();
  ShowEndLoading(false);
  engine::Time::timeScale = 1;
  PlayerPrefs::SetInt("PanelNumber", 0);
  engine::SceneManager::LoadSceneAsync("MainMenu");
}

void ButtonScript::NextButton() {
  ClickSound();
  HideMediumRectangle();
  ShowEndLoading(true);
  // The first soldier level leads straight into the second; every other level back to the menu.
  if (PlayerPrefs::GetInt("SoldierMode") == 1 && PlayerPrefs::GetInt("LevelSelected") == 1) {
    PlayerPrefs::SetInt("LevelSelected", 2);
    engine::SceneManager::LoadSceneAsync("3");
  } else {
    PlayerPrefs::SetInt("PanelNumber", 4);
    engine::SceneManager::LoadSceneAsync("MainMenu");
  }
}

void ButtonScript::RateUsButton() {
  PlayerPrefs::SetInt("UserRateIt", 1);
  auto& handler = GameOverAndCompleteHandler::Instance;
  if (handler && handler->InnerGameComplete) {
    HideMediumRectangle();
    handler->InnerGameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
  // The store page opens once the platform has a way to open it.
  if (RateUsPanel) RateUsPanel->SetActive(false);
  if (handler) Show(handler->GameComplete);
}

void ButtonScript::No_RateUs() {
  auto& handler = GameOverAndCompleteHandler::Instance;
  if (handler) Show(handler->InnerGameComplete);
  if (RateUsPanel) {
    auto* closing = RateUsPanel->GetComponent<engine::Animation>();
    if (closing) {
      closing->Play("ChildMainPanelOf");
    } else {
      RateUsPanel->SetActive(false);
    }
  }
  ClickSound();
  if (handler && handler->GameComplete) {
    HideMediumRectangle();
    handler->GameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
}

KESTREL_COMPONENT(ButtonScript, Behaviour) {
  t.Field("MusicObjs", &ButtonScript::MusicObjs);
  t.Field("LoadingPanel", &ButtonScript::LoadingPanel);
  t.Field("RateUsPanel", &ButtonScript::RateUsPanel);
  t.Method("DisableMusicBecauseOfActionCam", &ButtonScript::DisableMusicBecauseOfActionCam);
  t.Method("Retry", &ButtonScript::Retry);
  t.Method("MainMenu", &ButtonScript::MainMenu);
  t.Method("NextButton", &ButtonScript::NextButton);
  t.Method("RateUsButton", &ButtonScript::RateUsButton);
  t.Method("No_RateUs", &ButtonScript::No_RateUs);
}

}  // namespace game
