#pragma once
// The button handler of every scene (the main menu and each level): applies the stored menu
// settings when the scene starts, and handles the settings, pause, end-screen, rate-us, store,
// quit and first-time difficulty buttons and the tank's rewarded health refill. Most methods are
// bound to buttons and animation events in the scene. The dispatcher call is virtual so tests can
// watch the order calls come in.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ButtonScript : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> PausePanel;  // shown while paused
  engine::Ref<engine::GameObject> GameOverPanel;
  engine::Ref<engine::GameObject> LoadingPanel;   // shown while retry reloads the level
  engine::Ref<engine::GameObject> LoadingPanel2;  // used when the first is missing
  engine::Ref<engine::GameObject> RateUsPanel;
  engine::Ref<engine::GameObject> WatchAddButton;  // the tank-health refill offer
  engine::Ref<engine::GameObject> StorePanel;
  engine::Ref<engine::GameObject> QuitPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> HelmetAndArmorPanel;
  engine::Ref<engine::GameObject> DifficultyPanel;  // the first-time difficulty question
  std::vector<engine::Ref<engine::GameObject>> MiniMapObj;  // hidden while paused

  static engine::Ref<ButtonScript> Instance;

  // Each button's first child is its label: red while selected, white otherwise.
  engine::Ref<engine::GameObject> EasyButton, MediumButton, HardButton;
  engine::Ref<engine::GameObject> NormalButton, HighButton, UltraButton;
  engine::Ref<engine::GameObject> MinimapCanvasGroup;
  engine::Ref<engine::GameObject> SoundToggleObj, MusicToggleObj;
  std::vector<engine::Ref<engine::GameObject>> MusicObjs;  // objects with the scene's music sources

  engine::Ref<engine::GameObject> RewardedBlackPanel;
  engine::Ref<engine::GameObject> RewardedAdsHandlerPanel;  // the refill question
  std::vector<engine::Ref<engine::GameObject>> Deactivate_RewardedAdsObj;
  bool EarnTankHealth_ButtonShow = true;  // the refill offer may be shown

  float EasyMode_Offset = 1.0f;
  float MediumMode_Offset = 0.6f;
  float HarMode_Offset = 0.3f;

  // True while the panel is closed, so the next toggle opens it.
  bool QuitOn = true;
  bool RateOn = true;
  bool SettingOn = true;

  // Deployment settings of the store pages, set in the scene.
  std::string StoreHost;         // the app store's address, e.g. "https://store.example.com"
  std::string AppPackageName;    // this game's id on that store
  std::string DeveloperPageUrl;  // the developer's page on the other platform's store

  void Awake() override;
  void Start() override;
  virtual void Tick();

  void Normal_Setting();
  void High_Setting();
  void Ultra_Setting();
  void Easy_Setting();
  void Medium_Setting();
  void Hard_Setting();
  void Easy();
  void Medium();
  void Hard();
  void SoundToggleButton(int ToggleBool);
  void MusicToggleButton(int ToggleOn);
  void DisableMusicBecauseOfActionCam();
  void EnableMusicBecauseOfActionCam();

  void Pause();
  void Resume();
  void Retry();
  void NextButton();
  void MainMenu();
  void GameOverFunc();
  void GameOver();
  void LevelSelection();
  void No_RateUs();
  void RateUsButton();

  void Quit();
  void RateUsMenu();
  void SettingMenu();
  void Quit_Yes();
  void Quit_No();
  void SettingButton();
  void SettingButton_MainMenu();
  void SettingButton_MainMenu_Select();
  void DeactiveChildMainMenuPanels();
  void VisitStorePanel();
  void No_VisitStore();
  void Yes_VisitStore();
  void GameAd(const std::string& Package_Name);
  void HelmetAndArmorButton();
  void PlayButton();
  void No();
  void MainMenuBackButton();
  void SnowButton();
  void HillButton();
  void TypeWriterPositonChangeForAd(engine::GameObject* obj);
  void WatchAdd();
  void RwardedVideoButton();
  void ModeBackButton();

  void RewardedAdsHandlerPanel_ActivePanel();
  void WatchAddButton2();
  void DeactiveRewardedBlackPanel();
  void RewardedAdsHandlerTankPanel_NoButton();
  void True_EarnHealth();
  void IncreaseTankHealth();

  // The store's page of an app: host, path and the id as an escaped query value.
  std::string StorePageUrl(const std::string& packageName) const;

 private:
  void SetGraphics(int quality, int stored, const engine::Ref<engine::GameObject>& chosen);
  void SetDifficulty(int stored, float sight, float offset, const engine::Ref<engine::GameObject>& chosen);
  void FirstTimeDifficulty(int stored, float sight, float offset);
  void TutorialSettingsHook();
  void SetMusic(bool on);
};

}  // namespace game
