// The complete screen's reward count-up: the level reward, the head shots (tanks in tank mode)
// and the total count up one line after another. It only shows numbers; the points were paid
// before it starts.
#include <string>

#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ScorePoints.h"

namespace game {

namespace {

constexpr float kBetweenLines = 0.35f;
constexpr float kStepDelay = 0.0001f;  // one number a frame

void PopUp(engine::GameObject& line) {
  for (auto* tween : line.GetComponents<engine::TweenAnimation>()) tween->Restart();
}

// Enemy tanks destroyed in this level. Nothing destroys a tank in a level until the player's
// tank drives, so the count is 0 for now.
int TanksDestroyedThisLevel() { return 0; }

int Total(const ScorePoints& wallet) {
  return wallet.HeadShoots + wallet.Objective + GameOverAndCompleteHandler::kLevelRewardShown;
}

}  // namespace

void GameOverAndCompleteHandler::RewWithPremPassIncrement() {
  StartCoroutine(RewardWithPremiumPassIncrement(RewardWithPremiumPassTxt, kLevelRewardShown, 0));
}

engine::Sequence GameOverAndCompleteHandler::RewardWithPremiumPassIncrement(engine::Ref<engine::Text> TextObj,
                                                                            int TotalLength, float) {
  PopUp(*RewardWithPremiumPassText);
  SlowIncrementSound->SetActive(true);
  DisableObj();
  // Five numbers a frame; a stage waits after its last number too.
  for (int n = 1; n <= TotalLength; ++n) {
    TextObj->text = std::to_string(n);
    if (n % 5 == 0) co_await engine::EndOfFrame();
  }
  SlowIncrementSound->SetActive(false);
  const int second = engine::PlayerPrefs::GetInt("TankMode") == 1 ? TanksDestroyedThisLevel()
                                                                  : ScorePoints::Instance->HeadShoots;
  StartCoroutine(HeadShootIncrement(HeadShootsTxt, second, kStepDelay));
}

engine::Sequence GameOverAndCompleteHandler::HeadShootIncrement(engine::Ref<engine::Text> TextObj, int TotalLength,
                                                                float delay) {
  co_await engine::Wait(kBetweenLines);
  PopUp(*HeadShootText);
  SlowIncrementSound->SetActive(true);
  DisableObj();
  for (int n = 0; n <= TotalLength; ++n) {
    TextObj->text = std::to_string(n);
    co_await engine::Wait(delay);
  }
  SlowIncrementSound->SetActive(false);
  ScorePoints& wallet = *ScorePoints::Instance;
  wallet.TotalReward = Total(wallet);  // head shots even in tank mode
  StartCoroutine(ObjectiveBonusIncrement(ObjectiveTxt, wallet.TotalReward, kStepDelay));
}

engine::Sequence GameOverAndCompleteHandler::ObjectiveBonusIncrement(engine::Ref<engine::Text> TextObj,
                                                                     int TotalLength, float delay) {
  co_await engine::Wait(kBetweenLines);
  PopUp(*ObjectiveText);
  SlowIncrementSound->SetActive(true);
  DisableObj();
  for (int n = 0; n <= TotalLength; ++n) {
    TextObj->text = std::to_string(n);
    if (n % 5 == 0) co_await engine::Wait(delay);
  }
  SlowIncrementSound->SetActive(false);
  ScorePoints& wallet = *ScorePoints::Instance;
  wallet.TotalReward = Total(wallet);
  FastIncrementSound->SetActive(false);
  PopUp(*PistolImg);
}

}  // namespace game
