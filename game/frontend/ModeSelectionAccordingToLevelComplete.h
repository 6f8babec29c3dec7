#pragma once
// The mode carousel of the mode selection: one mode in the centre (which becomes the current
// mode) or all three open; its buttons open the modes' level lists. Also holds the mode
// rotation's switch and detour markers.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
}

namespace game {

struct SoldierModeActive {
  std::vector<int> OtherModeActive_AtLevels;
};
struct SniperModeActive {
  std::vector<int> OtherModeActive_AtLevels;
};
struct TankModeActive {
  std::vector<int> OtherModeActive_AtLevels;
};

class ModeSelectionAccordingToLevelComplete : public engine::Behaviour {
 public:
  static engine::Ref<ModeSelectionAccordingToLevelComplete> Instance;

  engine::Ref<engine::GameObject> SelectButton;
  engine::Ref<engine::GameObject> CenterButton;
  engine::Ref<engine::GameObject> LeftButton;
  engine::Ref<engine::GameObject> RightButton;
  engine::Ref<engine::Sprite> SoldierModeImg;
  engine::Ref<engine::Sprite> SniperModeImg;
  engine::Ref<engine::Sprite> TankModeImg;
  engine::Ref<engine::GameObject> Solider_ModeImgesAndText;
  engine::Ref<engine::GameObject> Sniper_ModeImgesAndText;
  engine::Ref<engine::GameObject> Tank_ModeImgesAndText;
  engine::Ref<engine::GameObject> FullImg_Soldier;
  engine::Ref<engine::GameObject> FullImg_Sniper;
  engine::Ref<engine::GameObject> FullImg_Tank;
  engine::Ref<engine::Sprite> Burning_FullImg_Soldier;
  engine::Ref<engine::Sprite> Burning_FullImg_Sniper;
  engine::Ref<engine::Sprite> Burning_FullImg_Tank;
  engine::Ref<engine::Sprite> Default_FullImg_Soldier;
  engine::Ref<engine::Sprite> Default_FullImg_Sniper;
  engine::Ref<engine::Sprite> Default_FullImg_Tank;
  engine::Ref<engine::GameObject> GameCompletePanel;
  bool DeactiveOtherModes = false;

  bool ActiveModeModule = true;
  SoldierModeActive soldierModeActive;
  SniperModeActive sniperModeActive;
  TankModeActive tankModeActive;

  void Awake() override;

  void Soldier_ModeActive();
  void Sniper_ModeActive();
  void Tank_ModeActive();
  void ActiveAllModesAndDeactiveHand();
  void DeactiveGameCompletePanel();
};

}  // namespace game
