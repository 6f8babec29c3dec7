#pragma once
// The points wallet's display, the rewarded-advert bonus and the level's tallies that the complete
// screen adds up. The wallet itself is the float preference "Points".
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class ScorePoints : public engine::Behaviour {
 public:
  static engine::Ref<ScorePoints> Instance;  // set on the first frame

  engine::Ref<engine::Text> PointsText;         // soldier and tank HUD
  engine::Ref<engine::Text> SniperPointsText;   // sniper HUD
  engine::Ref<engine::Text> MainMenuPointText;  // main menu
  engine::Ref<engine::GameObject> ScorePanel, ScorePanel_Sniper;
  engine::Ref<engine::GameObject> EarnPointsObj, EarnPointsObj_Sniper;
  engine::Ref<engine::GameObject> RewardedPointsPanel;
  engine::Ref<engine::GameObject> AdsNotAvailablePanel, AdsNotAvailablePanel_Sniper;
  engine::Ref<engine::GameObject> RewardedAdYesOrNoPanel, RewardedAdYesOrNoPanel_Sniper;
  engine::Ref<engine::GameObject> BlackRewardedPanel, BlackRewardedPanel_Sniper;

  // Tallies of this level.
  int RewardWithPremiumPass = 0;
  int HeadShoots = 0;
  int Objective = 0;    // 30 per completed objective
  int TotalReward = 0;  // written by the complete screen

  void Awake() override;
  void Start() override;

  void EarnPoints();
  void GivePoints();
  void DeactivePanel();
  void DeactiveRewardedAdYesOrNoPanel();
  void AdsNotAvailablePanelDeactivate();

  // Reached only by delayed calls by name.
  void DeactiveBlackRewardedPanel();
  void DeactiveRewardedPoints();

  static constexpr int kRewardedBonus = 200;

 private:
  void CloseShowcaseNotice();
  engine::Sequence BonusCountUp(int total);
};

}  // namespace game
