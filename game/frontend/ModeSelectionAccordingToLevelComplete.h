#pragma once
// The mode carousel of the mode selection: one mode in the centre (which becomes the current
// mode) or all three open; its buttons open the modes' level lists. Also holds the mode
// rotation's switch and detour markers.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Button;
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

 private:
  enum class CarouselMode { Soldier, Sniper, Tank, All };
  void Layout(CarouselMode layout, CarouselMode centre, CarouselMode left, CarouselMode right);
  static void OpenModeLevels(CarouselMode mode);
  engine::Ref<engine::Sprite> ModeSprite(CarouselMode mode) const;
  engine::Ref<engine::Sprite> BurningSprite(CarouselMode mode) const;
  engine::Ref<engine::Sprite> DefaultSprite(CarouselMode mode) const;
  engine::Ref<engine::GameObject>& LabelGroup(CarouselMode mode);
  engine::Ref<engine::GameObject>& FullImage(CarouselMode mode);

  // The click actions the last layout added (Select, centre, left, right), so the next one can
  // take them off again; actions set in the scene stay.
  std::array<engine::Ref<engine::Button>, 4> clickButtons_;
  std::array<int, 4> clickTokens_{};
};

}  // namespace game
