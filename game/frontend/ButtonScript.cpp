#include "game/frontend/ButtonScript.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Errors.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/PlayerHealth1.h"

namespace game {

using engine::PlayerPrefs;
using engine::Ref;
using engine::GameObject;
using Ads = AdsManager_Mediation;

Ref<ButtonScript> ButtonScript::Instance;

KESTREL_STATICS(ButtonScript) { ButtonScript::Instance = nullptr; }

namespace bscript {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The menu scenes hold the sound service; a missing one ends the handler.
void Click() { SoundEffectsHelper::Instance->ButtonClickSoundEffect(); }

void ClickIfPresent() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

// Advert calls never stop a button's own steps.
template <class F>
void AdvertCall(F&& call) {
  if (!Ads::Instance) return;
  try {
    call(*Ads::Instance);
  } catch (const std::exception&) {
  }
}

void HideMediumRectangle() {
  AdvertCall([](Ads& ads) { ads.HideBanner(Ads::BannerType::LargeBannerType); });
}

void ShowMediumRectangle() {
  AdvertCall([](Ads& ads) { ads.ShowBanner(Ads::BannerType::LargeBannerType, Ads::BannerPosition::Centered); });
}

void Show(const Ref<GameObject>& obj, bool shown = true) {
  if (obj) obj->SetActive(shown);
}

void ShowAll(const std::vector<Ref<GameObject>>& objs, bool shown) {
  for (const auto& obj : objs) Show(obj, shown);
}

// The level's HUD, when this is a level scene.
void SetHudAlpha(float alpha) {
  if (!TempGameManager::Instance) return;
  if (auto* group = TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void ColourLabel(const Ref<GameObject>& button, const engine::Color& colour) {
  if (!button || button->transform()->childCount() == 0) return;
  if (auto* label = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) label->color = colour;
}

engine::Toggle* ToggleOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<engine::Toggle>() : nullptr; }

// The toggle a handler reads; without one the handler ends there.
engine::Toggle& NeedToggle(const Ref<GameObject>& obj, const char* field) {
  engine::Toggle* toggle = ToggleOf(obj);
  if (!toggle) throw engine::MissingReference(std::string("ButtonScript.") + field + " has no Toggle");
  return *toggle;
}

void PlayClip(const Ref<GameObject>& panel, const std::string& clip) {
  if (auto* animation = panel->GetComponent<engine::Animation>()) animation->Play(clip);
}

float ClipLength(const Ref<GameObject>& panel, const std::string& clip) {
  auto* animation = panel->GetComponent<engine::Animation>();
  engine::AnimationState* state = animation ? animation->GetState(clip) : nullptr;
  return state ? state->length() : 0.0f;
}

void UnlockCursor() { engine::touch::TouchControls::SetCursorLocked(false); }

// A query value with everything but the unreserved characters percent-encoded.
std::string EscapeQueryValue(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace bscript

void ButtonScript::Awake() {
  Instance = this;
  engine::Time::timeScale = 1;
  bscript::UnlockCursor();

  switch (PlayerPrefs::GetInt("DifficultLevel")) {
    case 0:
      bscript::ColourLabel(EasyButton, bscript::kRed);
      EnemyAI::sightDistance = 25;
      AttackBehavior::baseOffset = AttackBehavior::selectedBaseOffset = EasyMode_Offset;
      break;
    case 1:
      bscript::ColourLabel(MediumButton, bscript::kRed);
      EnemyAI::sightDistance = 30;
      AttackBehavior::baseOffset = AttackBehavior::selectedBaseOffset = MediumMode_Offset;
      break;
    case 2:
      bscript::ColourLabel(HardButton, bscript::kRed);
      EnemyAI::sightDistance = 40;
      AttackBehavior::baseOffset = AttackBehavior::selectedBaseOffset = HarMode_Offset;
      break;
    default:
      break;
  }

  const int sound = PlayerPrefs::GetInt("Sound1");
  if (sound == 0 || sound == 1) {
    if (auto* toggle = bscript::ToggleOf(SoundToggleObj)) toggle->SetIsOn(sound == 0);
    engine::AudioListener::volume = sound == 0 ? 1.0f : 0.0f;
  }
  const int music = PlayerPrefs::GetInt("Music1");
  if (music == 0 || music == 1) {
    if (auto* toggle = bscript::ToggleOf(MusicToggleObj)) toggle->SetIsOn(music == 0);
    SetMusic(music == 0);
  }
}

void ButtonScript::Start() {
  engine::Time::timeScale = 1;
  switch (PlayerPrefs::GetInt("GraphicsLevel")) {
    case 0: Normal_Setting(); bscript::ColourLabel(NormalButton, bscript::kRed); break;
    case 1: High_Setting(); bscript::ColourLabel(HighButton, bscript::kRed); break;
    default: Ultra_Setting(); bscript::ColourLabel(UltraButton, bscript::kRed); break;
  }
  bscript::UnlockCursor();
}

void ButtonScript::Tick() {
  if (!engine::touch::TouchControls::GetKeyDown(engine::KeyCode::Escape)) return;
  // Leaving a paused level: the pause's medium rectangle and stopped clock must not follow.
  bscript::HideMediumRectangle();
  engine::Time::timeScale = 1;
  engine::SceneManager::LoadScene("MainMenu");
}

// ---- settings ----

void ButtonScript::SetGraphics(int quality, int stored, const Ref<GameObject>& chosen) {
  engine::QualitySettings::SetQualityLevel(quality);
  if (NormalButton) {
    for (const auto* button : {&NormalButton, &HighButton, &UltraButton})
      bscript::ColourLabel(*button, button == &chosen ? bscript::kRed : bscript::kWhite);
  }
  PlayerPrefs::SetInt("GraphicsLevel", stored);
}

void ButtonScript::Normal_Setting() { SetGraphics(0, 0, NormalButton); }
void ButtonScript::High_Setting() { SetGraphics(3, 1, HighButton); }
void ButtonScript::Ultra_Setting() { SetGraphics(5, 2, UltraButton); }

void ButtonScript::SetDifficulty(int stored, float sight, float offset, const Ref<GameObject>& chosen) {
  for (const auto* button : {&EasyButton, &MediumButton, &HardButton})
    bscript::ColourLabel(*button, button == &chosen ? bscript::kRed : bscript::kWhite);
  EnemyAI::sightDistance = sight;
  AttackBehavior::baseOffset = offset;
  PlayerPrefs::SetInt("DifficultLevel", stored);
}

void ButtonScript::Easy_Setting() { SetDifficulty(0, 20, EasyMode_Offset, EasyButton); }
void ButtonScript::Medium_Setting() { SetDifficulty(1, 25, MediumMode_Offset, MediumButton); }
void ButtonScript::Hard_Setting() { SetDifficulty(2, 30, HarMode_Offset, HardButton); }

void ButtonScript::FirstTimeDifficulty(int stored, float sight, float offset) {
  if (MinimapCanvasGroup) {
    if (auto* group = MinimapCanvasGroup->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  }
  DifficultyPanel->SetActive(false);
  PlayerPrefs::SetInt("FirstTime", 1);
  PlayerPrefs::SetInt("DifficultyLevel", 1);
  PlayerPrefs::SetInt("DifficultLevel", stored);
  EnemyAI::sightDistance = sight;
  AttackBehavior::baseOffset = offset;
}

void ButtonScript::Easy() { FirstTimeDifficulty(0, 20, EasyMode_Offset); }
void ButtonScript::Medium() { FirstTimeDifficulty(1, 25, MediumMode_Offset); }
void ButtonScript::Hard() { FirstTimeDifficulty(2, 30, HarMode_Offset); }

void ButtonScript::TutorialSettingsHook() {
  if (TutorialHandling::Instance && TutorialHandling::Instance->SensitivityAdjust)
    TutorialHandling::Instance->DeativeSensitivity();
}

void ButtonScript::SoundToggleButton(int) {
  const bool on = bscript::NeedToggle(SoundToggleObj, "SoundToggleObj").isOn();
  PlayerPrefs::SetInt("Sound1", on ? 0 : 1);
  engine::AudioListener::volume = on ? 1.0f : 0.0f;
  TutorialSettingsHook();
}

void ButtonScript::MusicToggleButton(int) {
  const bool on = bscript::NeedToggle(MusicToggleObj, "MusicToggleObj").isOn();
  for (const auto& obj : MusicObjs) {
    PlayerPrefs::SetInt("Music1", on ? 0 : 1);
    if (!obj) continue;
    if (auto* source = obj->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
  }
  TutorialSettingsHook();
}

void ButtonScript::SetMusic(bool on) {
  for (const auto& obj : MusicObjs) {
    if (!obj) continue;
    if (auto* source = obj->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
  }
}

void ButtonScript::DisableMusicBecauseOfActionCam() { SetMusic(false); }
void ButtonScript::EnableMusicBecauseOfActionCam() { SetMusic(true); }

// ---- pause ----

void ButtonScript::Pause() {
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->PauseVoiceOver();
  bscript::SetHudAlpha(0);
  bscript::ClickIfPresent();
  engine::AudioListener::volume = 0;
  bscript::ShowMediumRectangle();
  bscript::ShowAll(MiniMapObj, false);
  bscript::ShowAll(PausePanel, true);
  engine::Time::timeScale = 0;
}

void ButtonScript::Resume() {
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->ResumeVoiceOver();
  bscript::HideMediumRectangle();
  bscript::SetHudAlpha(1);
  bscript::ClickIfPresent();
  // Back to what the sound setting says: a player who turned the sound off keeps it off.
  engine::AudioListener::volume = PlayerPrefs::GetInt("Sound1") == 1 ? 0.0f : 1.0f;
  bscript::ShowAll(MiniMapObj, true);
  engine::Time::timeScale = 1;
  bscript::ShowAll(PausePanel, false);
}

// ---- end screens ----

void ButtonScript::Retry() {
  bscript::SetHudAlpha(1);
  bscript::ClickIfPresent();
  bscript::HideMediumRectangle();
  if (GameOverAndCompleteHandler::Instance) bscript::Show(GameOverAndCompleteHandler::Instance->GameOverNextLoading);
  if (LoadingPanel) {
    LoadingPanel->SetActive(true);
  } else {
    LoadingPanel2->SetActive(true);
  }
  if (ButtonController::Instance && ButtonController::Instance->Dog) engine::Destroy(ButtonController::Instance->Dog.get());
  engine::Time::timeScale = 1;
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadSceneAsync(scene->name());
}

void ButtonScript::NextButton() {
  bscript::ClickIfPresent();
  bscript::HideMediumRectangle();
  if (auto& handler = GameOverAndCompleteHandler::Instance) {
    bscript::Show(handler->GameCompleteNextLoading);
    bscript::Show(handler->GameOverNextLoading);
  }
  bscript::UnlockCursor();
  // The first soldier level leads straight into the second; every other level back to the menu.
  if (PlayerPrefs::GetInt("SoldierMode") == 1 && PlayerPrefs::GetInt("LevelSelected") == 1) {
    PlayerPrefs::SetInt("LevelSelected", 2);
    engine::SceneManager::LoadSceneAsync("3");
  } else {
    PlayerPrefs::SetInt("PanelNumber", 4);
    engine::SceneManager::LoadSceneAsync("MainMenu");
  }
  bscript::HideMediumRectangle();
}

void ButtonScript::MainMenu() {
  bscript::ClickIfPresent();
  engine::Time::timeScale = 1;
  bscript::HideMediumRectangle();
  if (GameOverAndCompleteHandler::Instance) bscript::Show(GameOverAndCompleteHandler::Instance->GameOverNextLoading);
  PlayerPrefs::SetInt("PanelNumber", 0);
  engine::SceneManager::LoadSceneAsync("MainMenu");
}

void ButtonScript::GameOverFunc() { Invoke("GameOver", 2.0f); }

void ButtonScript::GameOver() {
  GameOverPanel->SetActive(true);
  engine::Time::timeScale = 1;
}

void ButtonScript::LevelSelection() {
  bscript::Click();
  engine::SceneManager::LoadScene("LevelSelection");
}

void ButtonScript::No_RateUs() {
  auto& handler = GameOverAndCompleteHandler::Instance;
  if (handler) bscript::Show(handler->InnerGameComplete);
  if (RateUsPanel->GetComponent<engine::Animation>()) {
    RateOn = true;
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOf");
  } else {
    RateUsPanel->SetActive(false);
  }
  bscript::ClickIfPresent();  // a missing sound service must not cost the level's points
  if (handler && handler->GameComplete) {
    bscript::HideMediumRectangle();  // guarded: a failing advert call must not cost the level's points
    handler->GameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
}

void ButtonScript::RateUsButton() {
  RateOn = true;
  PlayerPrefs::SetInt("UserRateIt", 1);
  auto& handler = GameOverAndCompleteHandler::Instance;
  if (handler && handler->InnerGameComplete) {
    bscript::HideMediumRectangle();  // guarded, as in No_RateUs
    handler->InnerGameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
  engine::Application::OpenURL(StorePageUrl(AppPackageName));
  RateUsPanel->SetActive(false);
  if (handler) bscript::Show(handler->GameComplete);
}

// ---- main-menu panels ----

void ButtonScript::Quit() {
  if (QuitOn) {
    QuitOn = false;
    QuitPanel->SetActive(true);
    bscript::PlayClip(QuitPanel, "ChildMainPanelOn");
  } else {
    QuitOn = true;
    bscript::PlayClip(QuitPanel, "ChildMainPanelOf");
  }
  PlayerPrefs::SetInt("Starta", 0);
  PlayerPrefs::SetInt("StartApp", 0);
  bscript::Click();
}

void ButtonScript::RateUsMenu() {
  if (RateOn) {
    RateOn = false;
    RateUsPanel->SetActive(true);
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOn");
  } else {
    RateOn = true;
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOf");
  }
  bscript::Click();
}

void ButtonScript::SettingMenu() {
  if (SettingOn) {
    SettingOn = false;
    bscript::PlayClip(SettingPanel, "SettingPanelOn");
    SettingPanel->SetActive(true);
  } else {
    SettingOn = true;
    bscript::PlayClip(SettingPanel, "SettingPanelOf");
  }
  bscript::Click();
}

void ButtonScript::Quit_Yes() {
  bscript::Click();
  engine::Application::Quit();
}

void ButtonScript::Quit_No() {
  QuitOn = true;
  bscript::PlayClip(QuitPanel, "ChildMainPanelOf");
  bscript::Click();
}

void ButtonScript::SettingButton() {
  bscript::PlayClip(SettingPanel, "ChildMainPanelOf");
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
  bscript::Click();
}

void ButtonScript::SettingButton_MainMenu() { SettingPanel->SetActive(true); }

void ButtonScript::SettingButton_MainMenu_Select() {
  SettingOn = true;
  bscript::PlayClip(SettingPanel, "SettingPanelOf");
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
  bscript::Click();
}

void ButtonScript::DeactiveChildMainMenuPanels() {
  StorePanel->SetActive(false);
  RateUsPanel->SetActive(false);
  QuitPanel->SetActive(false);
}

void ButtonScript::VisitStorePanel() {
  bscript::PlayClip(StorePanel, "ChildMainPanelOn");
  StorePanel->SetActive(true);
}

void ButtonScript::No_VisitStore() {
  bscript::PlayClip(StorePanel, "ChildMainPanelOf");
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
}

void ButtonScript::Yes_VisitStore() {
  StorePanel->SetActive(false);
  engine::Application::OpenURL(DeveloperPageUrl);
}

std::string ButtonScript::StorePageUrl(const std::string& packageName) const {
  return StoreHost + "/store/apps/details?id=" + bscript::EscapeQueryValue(packageName);
}

void ButtonScript::GameAd(const std::string& Package_Name) { engine::Application::OpenURL(StorePageUrl(Package_Name)); }

void ButtonScript::HelmetAndArmorButton() { HelmetAndArmorPanel->SetActive(true); }
void ButtonScript::PlayButton() { bscript::Click(); }
void ButtonScript::No() { bscript::Click(); }

void ButtonScript::MainMenuBackButton() {
  PlayerPrefs::SetInt("MainMenuBackButtonIsPressed", 1);
  PlayerPrefs::SetInt("LanguageIsSet", 0);
  bscript::HideMediumRectangle();
  engine::SceneManager::LoadScene(1);
}

void ButtonScript::SnowButton() {
  PlayerPrefs::SetInt("Snow", 1);
  PlayerPrefs::SetInt("Hill", 0);
}

void ButtonScript::HillButton() {
  PlayerPrefs::SetInt("Snow", 0);
  PlayerPrefs::SetInt("Hill", 1);
}

void ButtonScript::TypeWriterPositonChangeForAd(GameObject* obj) {
  if (!obj) return;
  if (auto* animator = obj->GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->Play("TypeWriterAnim");
  }
}

void ButtonScript::WatchAdd() {}
void ButtonScript::RwardedVideoButton() {}
void ButtonScript::ModeBackButton() {}

// ---- the tank's rewarded health refill ----

void ButtonScript::RewardedAdsHandlerPanel_ActivePanel() {
  bscript::SetHudAlpha(0);
  bscript::ShowAll(Deactivate_RewardedAdsObj, false);
  RewardedAdsHandlerPanel->SetActive(true);
  engine::Time::timeScale = 0;
}

void ButtonScript::WatchAddButton2() {
  RewardedBlackPanel->SetActive(true);
  // The refill is the advert's reward: only a finished advert grants it.
  Ref<ButtonScript> self = this;
  bscript::AdvertCall([self](Ads& ads) {
    ads.ShowRewardedAd([self](bool rewarded) {
      if (rewarded && self) self->IncreaseTankHealth();
    });
  });
  WatchAddButton->SetActive(false);
  RewardedAdsHandlerPanel->SetActive(false);
  Invoke("DeactiveRewardedBlackPanel", 0.25f);
  engine::Time::timeScale = 1;
}

void ButtonScript::DeactiveRewardedBlackPanel() {
  RewardedBlackPanel->SetActive(false);
  if (TempGameManager::Instance && TempGameManager::Instance->HUDCanvas) bscript::SetHudAlpha(1);
  bscript::ShowAll(Deactivate_RewardedAdsObj, true);
}

void ButtonScript::RewardedAdsHandlerTankPanel_NoButton() {
  EarnTankHealth_ButtonShow = false;
  Invoke("True_EarnHealth", 7.0f);
  bscript::SetHudAlpha(1);
  WatchAddButton->SetActive(false);
  RewardedAdsHandlerPanel->SetActive(false);
  bscript::ShowAll(Deactivate_RewardedAdsObj, true);
  engine::Time::timeScale = 1;
}

void ButtonScript::True_EarnHealth() { EarnTankHealth_ButtonShow = true; }

void ButtonScript::IncreaseTankHealth() {
  // The answer may come after the tank's scene is gone.
  if (PlayerHealth1::Instance && PlayerHealth1::Instance->HealthBar) PlayerHealth1::Instance->HealthBar->SetFillAmount(1);
}

KESTREL_COMPONENT(ButtonScript, Behaviour) {
  using B = ButtonScript;
  t.Field("PausePanel", &B::PausePanel);
  t.Field("GameOverPanel", &B::GameOverPanel);
  t.Field("LoadingPanel", &B::LoadingPanel);
  t.Field("LoadingPanel2", &B::LoadingPanel2);
  t.Field("RateUsPanel", &B::RateUsPanel);
  t.Field("WatchAddButton", &B::WatchAddButton);
  t.Field("StorePanel", &B::StorePanel);
  t.Field("QuitPanel", &B::QuitPanel);
  t.Field("SettingPanel", &B::SettingPanel);
  t.Field("HelmetAndArmorPanel", &B::HelmetAndArmorPanel);
  t.Field("DifficultyPanel", &B::DifficultyPanel);
  t.Field("MiniMapObj", &B::MiniMapObj);
  t.Field("EasyButton", &B::EasyButton);
  t.Field("MediumButton", &B::MediumButton);
  t.Field("HardButton", &B::HardButton);
  t.Field("NormalButton", &B::NormalButton);
  t.Field("HighButton", &B::HighButton);
  t.Field("UltraButton", &B::UltraButton);
  t.Field("MinimapCanvasGroup", &B::MinimapCanvasGroup);
  t.Field("SoundToggleObj", &B::SoundToggleObj);
  t.Field("MusicToggleObj", &B::MusicToggleObj);
  t.Field("MusicObjs", &B::MusicObjs);
  t.Field("RewardedBlackPanel", &B::RewardedBlackPanel);
  t.Field("RewardedAdsHandlerPanel", &B::RewardedAdsHandlerPanel);
  t.Field("Deactivate_RewardedAdsObj", &B::Deactivate_RewardedAdsObj);
  t.Field("EarnTankHealth_ButtonShow", &B::EarnTankHealth_ButtonShow);
  t.Field("EasyMode_Offset", &B::EasyMode_Offset);
  t.Field("MediumMode_Offset", &B::MediumMode_Offset);
  t.Field("HarMode_Offset", &B::HarMode_Offset);
  t.Field("QuitOn", &B::QuitOn);
  t.Field("RateOn", &B::RateOn);
  t.Field("SettingOn", &B::SettingOn);
  t.Field("StoreHost", &B::StoreHost);
  t.Field("AppPackageName", &B::AppPackageName);
  t.Field("DeveloperPageUrl", &B::DeveloperPageUrl);
  t.Method("Normal_Setting", &B::Normal_Setting);
  t.Method("High_Setting", &B::High_Setting);
  t.Method("Ultra_Setting", &B::Ultra_Setting);
  t.Method("Easy_Setting", &B::Easy_Setting);
  t.Method("Medium_Setting", &B::Medium_Setting);
  t.Method("Hard_Setting", &B::Hard_Setting);
  t.Method("Easy", &B::Easy);
  t.Method("Medium", &B::Medium);
  t.Method("Hard", &B::Hard);
  t.Method("SoundToggleButton", &B::SoundToggleButton);
  t.Method("MusicToggleButton", &B::MusicToggleButton);
  t.Method("DisableMusicBecauseOfActionCam", &B::DisableMusicBecauseOfActionCam);
  t.Method("EnableMusicBecauseOfActionCam", &B::EnableMusicBecauseOfActionCam);
  t.Method("Pause", &B::Pause);
  t.Method("Resume", &B::Resume);
  t.Method("Retry", &B::Retry);
  t.Method("NextButton", &B::NextButton);
  t.Method("MainMenu", &B::MainMenu);
  t.Method("GameOverFunc", &B::GameOverFunc);
  t.Method("GameOver", &B::GameOver);
  t.Method("LevelSelection", &B::LevelSelection);
  t.Method("No_RateUs", &B::No_RateUs);
  t.Method("RateUsButton", &B::RateUsButton);
  t.Method("Quit", &B::Quit);
  t.Method("RateUsMenu", &B::RateUsMenu);
  t.Method("SettingMenu", &B::SettingMenu);
  t.Method("Quit_Yes", &B::Quit_Yes);
  t.Method("Quit_No", &B::Quit_No);
  t.Method("SettingButton", &B::SettingButton);
  t.Method("SettingButton_MainMenu", &B::SettingButton_MainMenu);
  t.Method("SettingButton_MainMenu_Select", &B::SettingButton_MainMenu_Select);
  t.Method("DeactiveChildMainMenuPanels", &B::DeactiveChildMainMenuPanels);
  t.Method("VisitStorePanel", &B::VisitStorePanel);
  t.Method("No_VisitStore", &B::No_VisitStore);
  t.Method("Yes_VisitStore", &B::Yes_VisitStore);
  t.Method("GameAd", &B::GameAd);
  t.Method("HelmetAndArmorButton", &B::HelmetAndArmorButton);
  t.Method("PlayButton", &B::PlayButton);
  t.Method("No", &B::No);
  t.Method("MainMenuBackButton", &B::MainMenuBackButton);
  t.Method("SnowButton", &B::SnowButton);
  t.Method("HillButton", &B::HillButton);
  t.Method("TypeWriterPositonChangeForAd", &B::TypeWriterPositonChangeForAd);
  t.Method("WatchAdd", &B::WatchAdd);
  t.Method("RwardedVideoButton", &B::RwardedVideoButton);
  t.Method("ModeBackButton", &B::ModeBackButton);
  t.Method("RewardedAdsHandlerPanel_ActivePanel", &B::RewardedAdsHandlerPanel_ActivePanel);
  t.Method("WatchAddButton2", &B::WatchAddButton2);
  t.Method("DeactiveRewardedBlackPanel", &B::DeactiveRewardedBlackPanel);
  t.Method("RewardedAdsHandlerTankPanel_NoButton", &B::RewardedAdsHandlerTankPanel_NoButton);
  t.Method("True_EarnHealth", &B::True_EarnHealth);
  t.Method("IncreaseTankHealth", &B::IncreaseTankHealth);
}

}  // namespace game
