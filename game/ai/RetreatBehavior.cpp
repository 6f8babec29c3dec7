/*
 * Runs a retreat as a step called repeatedly: with no action under way RetreatAction picks a
 * destination, and later calls only test whether it was reached. The retreat points are records
 * owned by the level manager, so the inUse and visited marks set here are seen by other soldiers
 * using the same manager. The attack behaviour sorts the candidates and the character stats do the
 * walking. Init must run first, since the steps work through enAI_main.
 */
#include "game/ai/RetreatBehavior.h"

#include "engine/scene/Reflection.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyUI.h"
#include "game/ai/LevelManager.h"

namespace game {

namespace {
constexpr float kArrivalDistance = 1;
constexpr float kAlarmRange = 20;
constexpr int kReinforcementAlertLevel = 10;
}  // namespace

void RetreatBehavior::Init() { enAI_main = GetComponent<EnemyAI>(); }

void RetreatBehavior::RetreatAction() {
  if (hasAction) {
    if (exitLevel) CheckExit();
    else CheckArrival();
    return;
  }
  EnemyAI& ai = *enAI_main;
  // Rebuilt for each new choice, because other soldiers may have visited points since the last
  // one.
  retreatPositions.clear();
  for (const RetreatActionsBase& r : lvlManager->retreatPositions) {
    if (!r.visited) retreatPositions.push_back(r.retreatPosition);
  }
  if (retreatPositions.empty()) {
    ai.attackBehavior->SortPosition(exitLevelPositions);
    // Leaving needs at least one exit position: at(0) throws on an empty list.
    targetDestination = exitLevelPositions.at(0)->position();
    exitLevel = true;
  } else {
    ai.attackBehavior->SortPosition(retreatPositions);
    // The sorted list holds only transforms, so the nearest one is turned back into its record to
    // reach the shared marks.
    currentRetreatPosition = lvlManager->ReturnRetreatPosition(retreatPositions.front().get());
    // Someone else is on the way there: this soldier waits for its own arrival check.
    if (currentRetreatPosition->inUse) {
      hasAction = true;
      return;
    }
    currentRetreatPosition->inUse = true;
    targetDestination = currentRetreatPosition->retreatPosition->position();
    exitLevel = false;
  }
  ai.charStats->MoveToPosition(targetDestination);
  hasAction = true;
}

void RetreatBehavior::CheckExit() {
  EnemyAI& ai = *enAI_main;
  if (engine::Distance(ai.transform()->position(), targetDestination) >= kArrivalDistance) return;
  if (EnemyUI* ui = ai.GetComponent<EnemyUI>()) {
    ui->show = false;
    if (ui->enUI) ui->enUI->SetActive(false);
  }
  // The soldier is deactivated, not destroyed, and hasAction stays set.
  ai.gameObject()->SetActive(false);
}

void RetreatBehavior::CheckArrival() {
  EnemyAI& ai = *enAI_main;
  if (engine::Distance(ai.transform()->position(), targetDestination) >= kArrivalDistance) return;
  // The record lives in the registry: without it there is nothing to report.
  if (!lvlManager || !currentRetreatPosition) return;
  RetreatActionsBase& point = *currentRetreatPosition;
  // A visited point drops out of later choices, so its inUse mark no longer matters to them.
  point.visited = true;
  if (point.reinforcements.empty()) {
    ai.alliesBehavior->AlertEveryoneInsideRange(kAlarmRange);
  } else {
    for (const engine::Ref<EnemyAI>& r : point.reinforcements) {
      // Soldiers already busy with something other than patrol keep their own target.
      if (!r || r->aiStates != EnemyAI::AIstates::patrol) continue;
      r->target = ai.target;
      r->charStats->alertLevel = kReinforcementAlertLevel;
      r->AI_State_HasTarget();
    }
  }
  ai.AI_State_HasTarget();
  // Frees the next RetreatAction call to choose again, from the points still unvisited.
  hasAction = false;
}

KESTREL_COMPONENT(RetreatBehavior, Behaviour) {
  t.Field("enAI_main", &RetreatBehavior::enAI_main);
  t.Field("delayTillNewBehaviour", &RetreatBehavior::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &RetreatBehavior::_timerTillNewBehaviour);
  t.Field("hasAction", &RetreatBehavior::hasAction);
  t.Field("exitLevel", &RetreatBehavior::exitLevel);
  t.Field("targetDestination", &RetreatBehavior::targetDestination);
  t.Field("retreatPositions", &RetreatBehavior::retreatPositions);
  t.Field("exitLevelPositions", &RetreatBehavior::exitLevelPositions);
  t.Field("lvlManager", &RetreatBehavior::lvlManager);
  t.Method("Init", &RetreatBehavior::Init);
  t.Method("RetreatAction", &RetreatBehavior::RetreatAction);
}

}  // namespace game
