/*
 * Restores the player's stored settings when a scene starts, then answers the buttons that change
 * settings, pause the level or leave it. Awake applies difficulty, sound and music, and Start
 * applies graphics; the setting handlers change the running game and write PlayerPrefs together,
 * which is how a choice reaches the next scene. Pausing stops the global clock and mutes the
 * listener, so the ways out have to undo what would outlast the level. The table at the end
 * publishes fields and methods by name, including the methods defined in ButtonScriptPanels.cpp.
 */
#include "game/frontend/ButtonScript.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/anim/Animation.h"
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
#include "game/frontend/ButtonScriptSteps.h"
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

// Clears the static handle, so a script from an earlier run is not held or used by mistake.
KESTREL_STATICS(ButtonScript) { ButtonScript::Instance = nullptr; }

void ButtonScript::Awake() {
  // The last script to wake takes the handle, so a scene is expected to hold one.
  Instance = this;
  // The clock is global and survives a scene change: without this, a level left while paused would
  // hand its stopped clock to the next scene.
  engine::Time::timeScale = 1;
  bscript::UnlockCursor();

  // Stored 0, 1 and 2 mean easy, medium and hard. With another value no label turns red, and the
  // sight distance and offsets keep what they held before.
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

  // The key is stored the other way round from the toggle: 0 means on and 1 means off. Any other
  // value leaves both the toggle and the volume alone.
  const int sound = PlayerPrefs::GetInt("Sound1");
  if (sound == 0 || sound == 1) {
    // The toggle is optional here. A scene without one still gets its volume from the next line.
    if (auto* toggle = bscript::ToggleOf(SoundToggleObj)) toggle->SetIsOn(sound == 0);
    engine::AudioListener::volume = sound == 0 ? 1.0f : 0.0f;
  }
  // Uses the same reversed values as the sound key, but acts on the music sources instead of the
  // listener, so other sounds stay audible with music off.
  const int music = PlayerPrefs::GetInt("Music1");
  if (music == 0 || music == 1) {
    if (auto* toggle = bscript::ToggleOf(MusicToggleObj)) toggle->SetIsOn(music == 0);
    SetMusic(music == 0);
  }
}

void ButtonScript::Start() {
  engine::Time::timeScale = 1;
  // Values other than 0 and 1 select ultra. The setting methods also write the key back, so a
  // stored 7 is applied as ultra and becomes 2.
  switch (PlayerPrefs::GetInt("GraphicsLevel")) {
    // SetGraphics leaves the labels alone when NormalButton is missing. The direct colour call
    // here still marks the active level, for example HighButton in a scene that has only that one.
    case 0: Normal_Setting(); bscript::ColourLabel(NormalButton, bscript::kRed); break;
    case 1: High_Setting(); bscript::ColourLabel(HighButton, bscript::kRed); break;
    default: Ultra_Setting(); bscript::ColourLabel(UltraButton, bscript::kRed); break;
  }
  bscript::UnlockCursor();
}

void ButtonScript::Tick() {
  // Everything below runs only on an Escape press; on other calls the method ends here.
  if (!engine::touch::TouchControls::GetKeyDown(engine::KeyCode::Escape)) return;
  // Leaving a paused level: the pause's medium rectangle and stopped clock must not follow.
  bscript::HideMediumRectangle();
  engine::Time::timeScale = 1;
  engine::SceneManager::LoadScene("MainMenu");
}

// ---- settings ----

void ButtonScript::SetGraphics(int quality, int stored, const Ref<GameObject>& chosen) {
  // Two numberings meet here: quality is the engine's level, stored is the menu's own 0 to 2.
  // High, for instance, is engine level 3 but is saved as 1, and Start switches on the saved
  // number.
  engine::QualitySettings::SetQualityLevel(quality);
  // NormalButton stands for the whole group: a scene without it skips the recolouring but still
  // applies and saves the level.
  if (NormalButton) {
    // Compares addresses, not the objects pointed to. It works because chosen is a reference to
    // the member itself; passing a copy of the handle would match none of the three and turn every
    // label white.
    for (const auto* button : {&NormalButton, &HighButton, &UltraButton})
      bscript::ColourLabel(*button, button == &chosen ? bscript::kRed : bscript::kWhite);
  }
  PlayerPrefs::SetInt("GraphicsLevel", stored);
}

void ButtonScript::Normal_Setting() { SetGraphics(0, 0, NormalButton); }
void ButtonScript::High_Setting() { SetGraphics(3, 1, HighButton); }
void ButtonScript::Ultra_Setting() { SetGraphics(5, 2, UltraButton); }

// Recolours by the same address comparison as SetGraphics, so chosen must be one of the three
// members. After Hard_Setting, HardButton's label is red and the other two are white.
void ButtonScript::SetDifficulty(int stored, float sight, float offset, const Ref<GameObject>& chosen) {
  for (const auto* button : {&EasyButton, &MediumButton, &HardButton})
    bscript::ColourLabel(*button, button == &chosen ? bscript::kRed : bscript::kWhite);
  // Sight distance and offset are static, so one write serves all enemies and nothing has to be
  // told to each of them.
  EnemyAI::sightDistance = sight;
  AttackBehavior::baseOffset = offset;
  PlayerPrefs::SetInt("DifficultLevel", stored);
}

void ButtonScript::Easy_Setting() { SetDifficulty(0, 20, EasyMode_Offset, EasyButton); }
void ButtonScript::Medium_Setting() { SetDifficulty(1, 25, MediumMode_Offset, MediumButton); }
void ButtonScript::Hard_Setting() { SetDifficulty(2, 30, HarMode_Offset, HardButton); }

// Answers the first-time question. It applies and saves the choice as SetDifficulty does, but
// touches no button labels, since the panel that asked is simply closed.
void ButtonScript::FirstTimeDifficulty(int stored, float sight, float offset) {
  // The minimap group is optional. When present it is made fully visible as the question goes
  // away.
  if (MinimapCanvasGroup) {
    if (auto* group = MinimapCanvasGroup->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  }
  // Used without a test, so the scene must assign DifficultyPanel wherever Easy, Medium or Hard
  // can be pressed.
  DifficultyPanel->SetActive(false);
  PlayerPrefs::SetInt("FirstTime", 1);
  // Two keys differ by one letter pair. This one gets 1 whatever was picked, while DifficultLevel
  // on the next line holds the choice that Awake reads. After Hard they hold 1 and 2.
  PlayerPrefs::SetInt("DifficultyLevel", 1);
  PlayerPrefs::SetInt("DifficultLevel", stored);
  EnemyAI::sightDistance = sight;
  AttackBehavior::baseOffset = offset;
}

void ButtonScript::Easy() { FirstTimeDifficulty(0, 20, EasyMode_Offset); }
void ButtonScript::Medium() { FirstTimeDifficulty(1, 25, MediumMode_Offset); }
void ButtonScript::Hard() { FirstTimeDifficulty(2, 30, HarMode_Offset); }

// Called last by the sound and music toggles. It acts only while a tutorial exists and its
// SensitivityAdjust is set; at other times the toggles have no further effect.
void ButtonScript::TutorialSettingsHook() {
  if (TutorialHandling::Instance && TutorialHandling::Instance->SensitivityAdjust)
    TutorialHandling::Instance->DeativeSensitivity();
}

// The event's argument is ignored and the state is read from the toggle itself. Unlike in Awake,
// the toggle is required, because without it there is no state to save.
void ButtonScript::SoundToggleButton(int) {
  const bool on = bscript::NeedToggle(SoundToggleObj, "SoundToggleObj").isOn();
  // Keeps the reversed form that Awake and Resume read: switching on stores 0 and sets the volume
  // to 1, switching off stores 1 and sets it to 0.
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

// Switches the sources without writing the Music1 key, so Awake and the action camera can use it
// and leave the player's saved choice unchanged. Empty entries and objects without a source are
// skipped.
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
  // Voice-over has its own pause and resume pair, called when a speaker exists in the scene.
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->PauseVoiceOver();
  bscript::SetHudAlpha(0);
  bscript::ClickIfPresent();
  // The old volume is not remembered. Resume works it out again from the Sound1 key, so that key
  // has to be right before a pause.
  engine::AudioListener::volume = 0;
  bscript::ShowMediumRectangle();
  bscript::ShowAll(MiniMapObj, false);
  bscript::ShowAll(PausePanel, true);
  // Stays at 0 until a handler such as Resume, Retry or MainMenu sets it back to 1. A new way out
  // of the pause must do the same.
  engine::Time::timeScale = 0;
}

void ButtonScript::Resume() {
  // Takes back each step of Pause: voice-over, rectangle, HUD, volume, minimap, clock and panel.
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
  // Only one loading panel is shown. LoadingPanel2 is used untested, so a scene that leaves the
  // first one empty must assign the second.
  if (LoadingPanel) {
    LoadingPanel->SetActive(true);
  } else {
    LoadingPanel2->SetActive(true);
  }
  // Both the controller and its Dog may be absent, so each is tested before the object is
  // destroyed.
  if (ButtonController::Instance && ButtonController::Instance->Dog) engine::Destroy(ButtonController::Instance->Dog.get());
  engine::Time::timeScale = 1;
  // Loads the active scene again by its own name, so this works for any level. The load is
  // asynchronous, which lets the loading panel show meanwhile.
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadSceneAsync(scene->name());
}

void ButtonScript::NextButton() {
  bscript::ClickIfPresent();
  bscript::HideMediumRectangle();
  // Either panel may be missing from the handler, so both go through Show instead of being used
  // directly.
  if (auto& handler = GameOverAndCompleteHandler::Instance) {
    bscript::Show(handler->GameCompleteNextLoading);
    bscript::Show(handler->GameOverNextLoading);
  }
  bscript::UnlockCursor();
  // The first soldier level leads straight into the second; every other level back to the menu.
  if (PlayerPrefs::GetInt("SoldierMode") == 1 && PlayerPrefs::GetInt("LevelSelected") == 1) {
    // Saved before the load starts, so the next scene finds level 2 selected.
    PlayerPrefs::SetInt("LevelSelected", 2);
    // This is a scene name made of a digit, not a scene number.
    engine::SceneManager::LoadSceneAsync("3");
  } else {
    // Written as 4 here and as 0 in MainMenu, so a reader of the key can tell a return after a
    // level from a plain exit to the menu.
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

// Shows the panel two seconds later. The string must match the name registered for GameOver in the
// table below, so a rename has to change both.
void ButtonScript::GameOverFunc() { Invoke("GameOver", 2.0f); }

void ButtonScript::GameOver() {
  GameOverPanel->SetActive(true);
  engine::Time::timeScale = 1;
}

void ButtonScript::LevelSelection() {
  bscript::Click();
  engine::SceneManager::LoadScene("LevelSelection");
}

// Closes the rating panel and, after a finished level, goes on to the result screen and the
// points.
void ButtonScript::No_RateUs() {
  auto& handler = GameOverAndCompleteHandler::Instance;
  if (handler) bscript::Show(handler->InnerGameComplete);
  // With an animation the panel closes by its clip, and RateOn becomes true so the next RateUsMenu
  // call opens it. Without one it is simply hidden.
  if (RateUsPanel->GetComponent<engine::Animation>()) {
    RateOn = true;
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOf");
  } else {
    RateUsPanel->SetActive(false);
  }
  bscript::ClickIfPresent();  // a missing sound service must not cost the level's points
  // Points are given only when the handler has a GameComplete screen, so declining from the main
  // menu awards nothing.
  if (handler && handler->GameComplete) {
    bscript::HideMediumRectangle();  // guarded: a failing advert call must not cost the level's points
    handler->GameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
}

void ButtonScript::RateUsButton() {
  RateOn = true;
  // Records the press itself; whether the player then leaves a rating is not known here.
  PlayerPrefs::SetInt("UserRateIt", 1);
  auto& handler = GameOverAndCompleteHandler::Instance;
  // The inner screen decides here, where No_RateUs looks at GameComplete. The points are added
  // before the store page opens, so leaving the game for the page does not come first.
  if (handler && handler->InnerGameComplete) {
    bscript::HideMediumRectangle();  // guarded, as in No_RateUs
    handler->InnerGameComplete->SetActive(true);
    handler->PointsIncrementLogic();
  }
  engine::Application::OpenURL(StorePageUrl(AppPackageName));
  RateUsPanel->SetActive(false);
  // Comes after the rating panel is hidden, so the result screen is not left behind it.
  if (handler) bscript::Show(handler->GameComplete);
}

// The strings are what scenes and Invoke look up, and the compiler checks only the member pointers
// beside them. The unusual spellings are therefore part of the contract. Awake, Start, Tick,
// StorePageUrl and the private helpers are not listed, so they cannot be bound through this table.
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
  // Exposed so a scene can set its own offsets in place of the defaults 1, 0.6 and 0.3.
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
  // The two toggles, GameAd and TypeWriterPositonChangeForAd each take one argument, so whatever
  // is bound to them has to supply a value of that type.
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
