#include "game/frontend/FadeCanvas.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// Bodies come with the menu's panel flow.
void FadeCanvas::Start() {}
void FadeCanvas::Update() {}
void FadeCanvas::OriginalState() {}
void FadeCanvas::FadeOut() {}
void FadeCanvas::FadeIn() {}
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
