#pragma once
// The main menu's panel handler: opens the panel the stored panel number names when the menu is
// created, and moves the player between the menu's panels from its buttons. Other menu components
// reach the panels through `Instance`.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ModeSelectionAccordingToLevelComplete;

class CanvasPanelHandler : public engine::Behaviour {
 public:
  static engine::Ref<CanvasPanelHandler> Instance;

  engine::Ref<engine::GameObject> PrivacyPolicyPanel;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> ModeSelection;
  engine::Ref<engine::GameObject> LevelSelections;
  engine::Ref<engine::GameObject> LevelSelectionSniperMode;
  engine::Ref<engine::GameObject> LevelSelectionTankMode;
  engine::Ref<engine::GameObject> WeaponSelection;
  engine::Ref<engine::GameObject> WeaponSelectionSniper;
  engine::Ref<engine::GameObject> PrimaryWeapon;
  engine::Ref<engine::GameObject> SecondaryWeapon;
  engine::Ref<engine::GameObject> PrimaryWeaponSelectButtonScript;
  engine::Ref<engine::GameObject> DogSelection;  // may be unset
  engine::Ref<engine::GameObject> LoadingToGamePlay;
  engine::Ref<engine::GameObject> DifficultyLevelLoading;
  engine::Ref<engine::GameObject> LocalizationPanel;
  engine::Ref<engine::GameObject> ModeLevel_Zoo;
  engine::Ref<engine::GameObject> ModeLevel_Mountain;
  engine::Ref<engine::GameObject> GameCompletedPanel;
  engine::Ref<engine::GameObject> Env;  // may be unset
  std::vector<engine::Ref<engine::GameObject>> Tutorial_Hands;
  // Named as its type: inside the handler, write the type as game::ModeSelectionAccordingToLevelComplete.
  engine::Ref<game::ModeSelectionAccordingToLevelComplete> ModeSelectionAccordingToLevelComplete;
  std::vector<engine::Ref<engine::GameObject>> MainMenuObjs_ForSwaylo;
  std::vector<engine::Ref<engine::GameObject>> ModeSelectionObjs_ForSwaylo;
  // The privacy-policy page, a deployment setting kept in the scene.
  std::string PrivacyPolicyURL;

  void Awake() override;
  void Start() override;

  // Buttons.
  void PlayButton();
  void Mode();
  void ModeToLevelSelection();
  void ModeToLevelSelectionSniperMode();
  void ModeToLevelSelectionTankMode();
  void ModeBack();
  void LevelSelectionBack();
  void SniperLevelSelectionBack();
  void TankLevelSelectionBack();
  void Mode_Back();
  void SniperWeaponSelection_BackButton();
  void BackPrimaryWeapon();
  void MainMenuToLocalization();
  void LocalizationToMainMenu();
  void GameCompleteOkButton();
  void LoadingPanelActive();
  void PrivacyLinkButton();
  void CharacterSelection_SelectButton();
  void LevelSelection_Back();
  void CityLevel();
  void ZooLevel();
  void FreeModeLevel_Back();
  void MountainLevel();
  void FreeMode();
  void ShowBanner();
  void ButtonsOffAnimation();

  // The mode rotation: after a level, and for the Play button.
  void ModesLogic();
  void ModesLogicPlayButton();
  void ModesLogicPlayBtn();

 private:
  void RunModeRotation(bool afterLevel);
};

}  // namespace game
