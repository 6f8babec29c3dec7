#include "game/frontend/CanvasPanelHandler.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"

namespace game {

engine::Ref<CanvasPanelHandler> CanvasPanelHandler::Instance;

KESTREL_STATICS(CanvasPanelHandler) { CanvasPanelHandler::Instance = nullptr; }

// Bodies come with the menu's panel flow.
void CanvasPanelHandler::Awake() { Instance = this; }
void CanvasPanelHandler::Start() {}
void CanvasPanelHandler::PlayButton() {}
void CanvasPanelHandler::Mode() {}
void CanvasPanelHandler::ModeToLevelSelection() {}
void CanvasPanelHandler::ModeToLevelSelectionSniperMode() {}
void CanvasPanelHandler::ModeToLevelSelectionTankMode() {}
void CanvasPanelHandler::ModeBack() {}
void CanvasPanelHandler::LevelSelectionBack() {}
void CanvasPanelHandler::SniperLevelSelectionBack() {}
void CanvasPanelHandler::TankLevelSelectionBack() {}
void CanvasPanelHandler::Mode_Back() {}
void CanvasPanelHandler::SniperWeaponSelection_BackButton() {}
void CanvasPanelHandler::BackPrimaryWeapon() {}
void CanvasPanelHandler::MainMenuToLocalization() {}
void CanvasPanelHandler::LocalizationToMainMenu() {}
void CanvasPanelHandler::GameCompleteOkButton() {}
void CanvasPanelHandler::LoadingPanelActive() {}
void CanvasPanelHandler::PrivacyLinkButton() {}
void CanvasPanelHandler::CharacterSelection_SelectButton() {}
void CanvasPanelHandler::LevelSelection_Back() {}
void CanvasPanelHandler::CityLevel() {}
void CanvasPanelHandler::ZooLevel() {}
void CanvasPanelHandler::FreeModeLevel_Back() {}
void CanvasPanelHandler::MountainLevel() {}
void CanvasPanelHandler::FreeMode() {}
void CanvasPanelHandler::ShowBanner() {}
void CanvasPanelHandler::ButtonsOffAnimation() {}
void CanvasPanelHandler::ModesLogic() {}
void CanvasPanelHandler::ModesLogicPlayButton() {}
void CanvasPanelHandler::ModesLogicPlayBtn() {}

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
