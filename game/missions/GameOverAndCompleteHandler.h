#pragma once
// The level-end screens: level complete (completion key, detour closing, points) and game over,
// the end-of-level advert steps that the panels' advert hook starts, and the HUD hiding around them.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class GameOverAndCompleteHandler : public engine::Behaviour {
 public:
  static engine::Ref<GameOverAndCompleteHandler> Instance;

  engine::Ref<engine::GameObject> GameOver;           // the game-over panel; its parent is the end-screen root
  engine::Ref<engine::GameObject> GameComplete;       // the level-complete panel; same root
  engine::Ref<engine::GameObject> InnerGameComplete;  // what the rate-us panel replaces on the complete screen
  engine::Ref<engine::GameObject> RateUsPanel;
  engine::Ref<engine::GameObject> GameCompleteCamera;  // behind both end screens
  engine::Ref<engine::GameObject> GameCompleteNextLoading;
  engine::Ref<engine::GameObject> GameOverNextLoading;
  std::vector<engine::Ref<engine::GameObject>> ScenenodesWhichYouWantTo_Disable;  // HUD hidden at the end
  engine::Ref<engine::GameObject> LoadingAd;      // advert notice on the complete screen
  engine::Ref<engine::GameObject> LoadingAdOver;  // advert notice on the game-over screen
  engine::Ref<engine::GameObject> RewardWithPremiumPassText;
  engine::Ref<engine::GameObject> HeadShootText;
  engine::Ref<engine::GameObject> ObjectiveText;
  // The complete screen's reward count-up: the numbers of the three lines, their sounds and the
  // closing image.
  engine::Ref<engine::Text> RewardWithPremiumPassTxt;
  engine::Ref<engine::Text> HeadShootsTxt;
  engine::Ref<engine::Text> ObjectiveTxt;
  engine::Ref<engine::GameObject> SlowIncrementSound;
  engine::Ref<engine::GameObject> FastIncrementSound;
  engine::Ref<engine::GameObject> PistolImg;
  bool OnlyOnce = true;            // the level's points are still due
  bool RateUsPanelActive = false;  // the points wait for the rate-us buttons

  void Awake() override;
  void Start() override;

  void GameCompleteFunc();
  void GameOverFunc();
  void PointsIncrementLogic();
  void ModesLogic();
  void ActivateLevel();
  void DisableObj();
  void EnableObj();
  // The complete or the game-over screen is up; the HUD stays hidden under it.
  bool EndScreenShown() const { return shownEnd_ != EndScreen::None; }

  void DelayLoadingPanelFunc(float delayNum);
  void DelayLoadingGameOverPanelFunc(float delayNum);
  void CompleteAd();
  void GameOverAd();
  void DeactiveLoadingAd();
  void DeactiveGameOverLoadingAd();

  // Bound in the scene to the ends of the panel animations.
  void OverPanel();
  void CompletePanel();
  void CompleteMethod(int completed, std::string advertiser);

  // Reached only by delayed calls by name.
  void LoadingAdFunc();
  void LoadingGameOverAdFunc();
  // The end-screen reward count-up; virtual so tests can count its starts.
  virtual void RewWithPremPassIncrement();
  // Its three stages, each starting the next when it ends (the delay of the first is unused).
  engine::Sequence RewardWithPremiumPassIncrement(engine::Ref<engine::Text> TextObj, int TotalLength, float delay);
  engine::Sequence HeadShootIncrement(engine::Ref<engine::Text> TextObj, int TotalLength, float delay);
  engine::Sequence ObjectiveBonusIncrement(engine::Ref<engine::Text> TextObj, int TotalLength, float delay);
  static constexpr int kLevelRewardShown = 150;

 private:
  // Runs the steps of an entry point; a missing reference ends them there with a warning, the
  // steps already done stay done and the caller goes on.
  template <class F>
  void RunSteps(const char* entry, F&& steps);
  void AdvertRequest();
  void ShowHud(bool shown);  // DisableObj/EnableObj without the warning wrapper
  void HideLoadingAds();

  enum class EndScreen { None, Complete, Over };
  EndScreen shownEnd_ = EndScreen::None;  // once one end screen is up, the other entry does nothing
  bool detourClosed_ = false;             // one level closes at most one detour
};

}  // namespace game
