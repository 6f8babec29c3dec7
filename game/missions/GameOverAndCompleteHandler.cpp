#include "game/missions/GameOverAndCompleteHandler.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<GameOverAndCompleteHandler> GameOverAndCompleteHandler::Instance;

KESTREL_STATICS(GameOverAndCompleteHandler) { GameOverAndCompleteHandler::Instance = nullptr; }

void GameOverAndCompleteHandler::Awake() { Instance = this; }
void GameOverAndCompleteHandler::Start() {}

void GameOverAndCompleteHandler::GameCompleteFunc() { engine::Debug::Log("Level complete"); }
void GameOverAndCompleteHandler::GameOverFunc() { engine::Debug::Log("Game over"); }
void GameOverAndCompleteHandler::PointsIncrementLogic() {}
void GameOverAndCompleteHandler::ModesLogic() {}
void GameOverAndCompleteHandler::ActivateLevel() {}
void GameOverAndCompleteHandler::DisableObj() {}
void GameOverAndCompleteHandler::EnableObj() {}
void GameOverAndCompleteHandler::DelayLoadingPanelFunc(float) {}
void GameOverAndCompleteHandler::DelayLoadingGameOverPanelFunc(float) {}
void GameOverAndCompleteHandler::CompleteAd() {}
void GameOverAndCompleteHandler::GameOverAd() {}
void GameOverAndCompleteHandler::DeactiveLoadingAd() {}
void GameOverAndCompleteHandler::DeactiveGameOverLoadingAd() {}
void GameOverAndCompleteHandler::OverPanel() {}
void GameOverAndCompleteHandler::CompletePanel() {}
void GameOverAndCompleteHandler::CompleteMethod(int, std::string) {}
void GameOverAndCompleteHandler::LoadingAdFunc() {}
void GameOverAndCompleteHandler::LoadingGameOverAdFunc() {}
void GameOverAndCompleteHandler::RewWithPremPassIncrement() {}

KESTREL_COMPONENT(GameOverAndCompleteHandler, Behaviour) {
  t.Field("GameOver", &GameOverAndCompleteHandler::GameOver);
  t.Field("GameComplete", &GameOverAndCompleteHandler::GameComplete);
  t.Field("InnerGameComplete", &GameOverAndCompleteHandler::InnerGameComplete);
  t.Field("RateUsPanel", &GameOverAndCompleteHandler::RateUsPanel);
  t.Field("GameCompleteCamera", &GameOverAndCompleteHandler::GameCompleteCamera);
  t.Field("GameCompleteNextLoading", &GameOverAndCompleteHandler::GameCompleteNextLoading);
  t.Field("GameOverNextLoading", &GameOverAndCompleteHandler::GameOverNextLoading);
  t.Field("ScenenodesWhichYouWantTo_Disable", &GameOverAndCompleteHandler::ScenenodesWhichYouWantTo_Disable);
  t.Field("LoadingAd", &GameOverAndCompleteHandler::LoadingAd);
  t.Field("LoadingAdOver", &GameOverAndCompleteHandler::LoadingAdOver);
  t.Field("RewardWithPremiumPassText", &GameOverAndCompleteHandler::RewardWithPremiumPassText);
  t.Field("HeadShootText", &GameOverAndCompleteHandler::HeadShootText);
  t.Field("ObjectiveText", &GameOverAndCompleteHandler::ObjectiveText);
  t.Field("OnlyOnce", &GameOverAndCompleteHandler::OnlyOnce);
  t.Field("RateUsPanelActive", &GameOverAndCompleteHandler::RateUsPanelActive);
  t.Method("GameCompleteFunc", &GameOverAndCompleteHandler::GameCompleteFunc);
  t.Method("GameOverFunc", &GameOverAndCompleteHandler::GameOverFunc);
  t.Method("PointsIncrementLogic", &GameOverAndCompleteHandler::PointsIncrementLogic);
  t.Method("ModesLogic", &GameOverAndCompleteHandler::ModesLogic);
  t.Method("ActivateLevel", &GameOverAndCompleteHandler::ActivateLevel);
  t.Method("DisableObj", &GameOverAndCompleteHandler::DisableObj);
  t.Method("EnableObj", &GameOverAndCompleteHandler::EnableObj);
  t.Method("DelayLoadingPanelFunc", &GameOverAndCompleteHandler::DelayLoadingPanelFunc);
  t.Method("DelayLoadingGameOverPanelFunc", &GameOverAndCompleteHandler::DelayLoadingGameOverPanelFunc);
  t.Method("CompleteAd", &GameOverAndCompleteHandler::CompleteAd);
  t.Method("GameOverAd", &GameOverAndCompleteHandler::GameOverAd);
  t.Method("DeactiveLoadingAd", &GameOverAndCompleteHandler::DeactiveLoadingAd);
  t.Method("DeactiveGameOverLoadingAd", &GameOverAndCompleteHandler::DeactiveGameOverLoadingAd);
  t.Method("OverPanel", &GameOverAndCompleteHandler::OverPanel);
  t.Method("CompletePanel", &GameOverAndCompleteHandler::CompletePanel);
  t.Method("CompleteMethod", &GameOverAndCompleteHandler::CompleteMethod);
  t.Method("LoadingAdFunc", &GameOverAndCompleteHandler::LoadingAdFunc);
  t.Method("LoadingGameOverAdFunc", &GameOverAndCompleteHandler::LoadingGameOverAdFunc);
  t.Method("RewWithPremPassIncrement", &GameOverAndCompleteHandler::RewWithPremPassIncrement);
}

}  // namespace game
