#pragma once
// The transition of a main-menu panel: shows the panel, runs its timer, and once another
// component asks for the hand-over (`StartFadeIn`) hides it and shows the next panel its flags
// name, or starts the level scene load on the level loading screen.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class FadeCanvas : public engine::Behaviour {
 public:
  float Speed = 1;
  float time = 1;
  float defaulttime = 0;
  engine::Ref<engine::CanvasGroup> canvas;
  bool FadeOutBool = true;
  bool StartFadeIn = false;
  bool DonotFade = false;

  bool BeforeLoadingToLoading = false;
  bool LoadingToMenu = false;
  bool MenuToModeSelection = false;
  bool ModeToLevelSelection = false;
  bool ModeToLevelSelectionSniperMode = false;
  bool ModeToLevelSectionTankMode = false;
  bool MenuToLevelSelection = false;
  bool LevelSelectionToWeaponSelection = false;
  bool WeaponSelectionToDogSelection = false;
  bool DogSelectionToLoading = false;
  bool LoadingToLevel = false;

  engine::Ref<engine::GameObject> MainMenu;
  engine::Ref<engine::GameObject> ModeSelection;
  engine::Ref<engine::GameObject> LevelSelection;
  engine::Ref<engine::GameObject> LevelSelection_SniperMode;
  engine::Ref<engine::GameObject> LevelSelection_TankMode;
  engine::Ref<engine::GameObject> WeaponSelection;
  engine::Ref<engine::GameObject> DogSelection;
  engine::Ref<engine::GameObject> LoadingLevel;

  void Start() override;
  void Update() override;

  void OriginalState();
  void FadeOut();
  void FadeIn();
  void Banner();
};

}  // namespace game
