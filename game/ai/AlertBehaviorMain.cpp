/*
 * Runs two separate alert routines on the EnemyAI handed to Init, which must come first.
 * AlertBehaviourMain turns the soldier and calls a state operation on a timer;
 * OnAlertExtraBehaviours walks it to a stop. Both do one step per call and rely on being called
 * repeatedly.
 */
#include "game/ai/AlertBehaviorMain.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/FlatTurn.h"
#include "game/ai/UnitControl.h"

namespace game {

void AlertBehaviorMain::Init(EnemyAI* ai) { enAI_main = ai; }

void AlertBehaviorMain::AlertBehaviourMain() {
  EnemyAI& ai = *enAI_main;
  // Once the turn reports that it is finished, lookAtPOI stays set and the soldier no longer
  // tracks the point. The timer below doesn't wait for the turn.
  if (!lookAtPOI) {
    lookAtPOI = TurnFlatToward(*transform(), ai.pointOfInterest, 3 * engine::Time::deltaTime, targetRot);
  }
  _timerTillNewBehaviour += engine::Time::deltaTime;
  // Only the first name in alertLogic is used. With the default delay it is called again about
  // every three seconds.
  if (_timerTillNewBehaviour > delayTillNewBehaviour) {
    // An unknown name is logged by the delayed call and nothing happens.
    if (!alertLogic.empty()) ai.Invoke(alertLogic.front(), 0);
    _timerTillNewBehaviour = 0;
  }
}

void AlertBehaviorMain::OnAlertExtraBehaviours() {
  if (onAlertExtraBehaviours.empty()) return;
  EnemyAI& ai = *enAI_main;
  // The index isn't advanced here, and one outside the list throws.
  const WaypointsBase& wp = onAlertExtraBehaviours.at(static_cast<std::size_t>(indexBehaviour));
  const engine::Vector3 destination = wp.targetDestination->position();
  // goToPos makes the move order go out once; later calls just wait until the stop is within
  // stopDistance.
  if (!ai.goToPos) {
    ai.charStats->MoveToPosition(destination);
    ai.goToPos = true;
  } else if (engine::Distance(transform()->position(), destination) < ai.plControl->stopDistance) {
    ai.commonBehaviors->CheckWaypoint(wp, 1);
  }
}

KESTREL_COMPONENT(AlertBehaviorMain, Behaviour) {
  using A = AlertBehaviorMain;
  t.Field("indexBehaviour", &A::indexBehaviour);
  t.Field("onAlertExtraBehaviours", &A::onAlertExtraBehaviours);
  t.Field("targetRot", &A::targetRot);
  t.Field("lookAtPOI", &A::lookAtPOI);
  t.Field("initAlert", &A::initAlert);
  t.Field("delayTillNewBehaviour", &A::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &A::_timerTillNewBehaviour);
  t.Field("alertLogic", &A::alertLogic);
  t.Field("enAI_main", &A::enAI_main);
  t.Method("AlertBehaviourMain", &A::AlertBehaviourMain);
  t.Method("OnAlertExtraBehaviours", &A::OnAlertExtraBehaviours);
}

}  // namespace game
