/*
 * Waits briefly after being enabled, then calls the end handler's step for a won or a lost game.
 */
#include "game/ads_content/OnEnableShowAd.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

// The method is found by name, so this string must match the one registered below.
void OnEnableShowAd::OnEnable() { Invoke("ActiveObjOrNot", 0.2f); }

void OnEnableShowAd::ActiveObjOrNot() {
  // The panel may have closed during the 0.2 seconds.
  if (!gameObject()->activeInHierarchy() || !GameOverAndCompleteHandler::Instance) return;
  if (GameComplete) {
    GameOverAndCompleteHandler::Instance->DelayLoadingPanelFunc(0);
  } else {
    GameOverAndCompleteHandler::Instance->DelayLoadingGameOverPanelFunc(0);
  }
}

KESTREL_COMPONENT(OnEnableShowAd, Behaviour) {
  t.Field("GameComplete", &OnEnableShowAd::GameComplete);
  t.Method("ActiveObjOrNot", &OnEnableShowAd::ActiveObjOrNot);
}

}  // namespace game
