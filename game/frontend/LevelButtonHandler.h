#pragma once
// The level lists' buttons: an entry's tap selects it, and each list's Select turns the selection
// into "LevelSelected" and "LevelName" and opens the next menu step.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

struct LevelsObj;

class LevelButtonHandler : public engine::Behaviour {
 public:
  static engine::Ref<LevelButtonHandler> Instance;

  std::vector<engine::Ref<engine::GameObject>> Buttons;
  engine::Ref<engine::GameObject> Level_Panel;
  std::vector<engine::Ref<engine::GameObject>> LoadingPanels;
  engine::Ref<engine::GameObject> SelectButton;
  engine::Ref<engine::GameObject> SelectButtonSniper;
  engine::Ref<engine::GameObject> SelectButtonTank;

  void Awake() override;

  void ButtonLevelSelected(int l);

  // Select of the soldier, sniper and tank lists.
  void CityLevel_1();
  void SniperModeLevels();
  void TankModeLevels();

  // The panel steps behind the Select actions; none of them shows an advert.
  void ShowInterstitial_Ad();
  void SniperWeaponSelectionActive();
  void ShowInterstitial_Ad2();

  void DisableLoadingObj();
  void ShowBanner();
  void ShowAd();

 private:
  static void HighlightOnly(std::vector<LevelsObj>& list, int l);
};

}  // namespace game
