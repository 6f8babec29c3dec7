/*
 * Walks a soldier through its waypoints and lets its alert level wear off. PatrolBehaviour orders
 * one move per waypoint, marked by goToPos in EnemyAI, and once the soldier is close enough calls
 * CheckWaypoint on each step. That turns the soldier, runs the named actions once and lets the
 * wait timer choose the next index, which clears goToPos so that the next patrol step orders a new
 * move.
 */
#include "game/ai/CommonBehavior.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/FlatTurn.h"
#include "game/ai/UnitControl.h"

namespace game {

namespace {

constexpr float kSlowestLook = 0.1f;
constexpr float kDefaultLookRate = 2;

}  // namespace

void CommonBehavior::Init(EnemyAI* ai) { enAI_main = ai; }

void CommonBehavior::PatrolBehaviour() {
  if (waypoints.empty()) return;
  EnemyAI& ai = *enAI_main;
  // The checked access throws if indexWaypoint lies outside the list, for instance after the list
  // was shortened.
  const WaypointsBase& wp = waypoints.at(static_cast<std::size_t>(indexWaypoint));
  const engine::Vector3 destination = wp.targetDestination->position();
  if (!ai.goToPos) {
    ai.charStats->MoveToPosition(destination);
    ai.goToPos = true;
  } else if (engine::Distance(transform()->position(), destination) < ai.plControl->stopDistance) {
    CheckWaypoint(wp, 0);
  }
}

void CommonBehavior::CheckWaypoint(const WaypointsBase& wp, int listCase) {
  EnemyAI& ai = *enAI_main;
  // The options are copied once per stop, because the copies are cleared as each job is finished;
  // WaitTimerForEachWP resets the flag for the next stop.
  if (!_initCheck) {
    _lookAtTarget = wp.lookTowards;
    _overrideAnimation = wp.overrideAnimation;
    _initCheck = true;
  }
  // This may already advance indexWaypoint, but wp still refers to the old stop, so its actions
  // below run even with a wait time of 0.
  if (listCase == 0 && !wp.stopList) WaitTimerForEachWP(wp, waypoints);

  if (_lookAtTarget) {
    ai.plControl->moveToPosition = false;
    // A speed of 0.05 becomes 2, while 0.1 is kept.
    const float rate = wp.speedToLook < kSlowestLook ? kDefaultLookRate : wp.speedToLook;
    if (engine::Transform* look = wp.targetToLookTo.get()) {
      if (TurnFlatToward(*transform(), look->position(), rate * engine::Time::deltaTime, targetRot)) {
        _lookAtTarget = false;
      }
    }
  }

  if (_overrideAnimation) {
    for (const std::string& routine : wp.animationRoutines) ai.charStats->CallFunctionWithString(routine, 0);
    _overrideAnimation = false;
  }
}

void CommonBehavior::WaitTimerForEachWP(const WaypointsBase& wp, const std::vector<WaypointsBase>& listOfWp) {
  // With a single waypoint there is nowhere to go, so the soldier stays. This also guarantees
  // NextIndex a count of at least 2, which its turning points need.
  if (listOfWp.size() < 2) return;
  _waitTime += engine::Time::deltaTime;
  // For a wait of 1 s and steps of 0.4 s the sum goes 0.4, 0.8, 1.2, and the third step moves on.
  if (_waitTime <= wp.waitTime) return;
  indexWaypoint = NextIndex(static_cast<int>(listOfWp.size()));
  _initCheck = false;
  enAI_main->goToPos = false;
  _waitTime = 0;
}

// A loop (0, 1, ..., n-1, 0, ...) or a ping-pong (0, 1, ..., n-1, n-2, ..., 0, 1, ...).
int CommonBehavior::NextIndex(int count) {
  const int i = indexWaypoint;
  if (circularList) return i + 1 >= count ? 0 : i + 1;
  if (descendingList) {
    if (i > 0) return i - 1;
    descendingList = false;
    // Going straight to the neighbour keeps an end stop from being used twice in a row: with 3
    // stops, index 0 leads to 1 here, and index 2 leads to 1 below.
    return 1;
  }
  if (i < count - 1) return i + 1;
  descendingList = true;
  return count - 2;
}

void CommonBehavior::DecreaseAlertLevels() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  if (stats.alertLevel > 0) {
    ai.alertTimer += engine::Time::deltaTime * ai.alertMultiplier;
    // With a multiplier and an increment of 1, each level takes just over 2 s, so a level of 100
    // needs more than 200 s.
    if (ai.alertTimer > 2.0f * static_cast<float>(ai.alertTimerIncrement)) {
      stats.alertLevel -= 1;
      ai.alertTimer = 0;
    }
  }
  // Tested after the decay, so the call that takes off the last level also returns the soldier to
  // normal.
  if (stats.alertLevel == 0 && ai.aiStates != EnemyAI::AIstates::patrol) ai.AI_State_Normal();
}

KESTREL_RECORD(WaypointsBase) {
  t.Field("targetDestination", &WaypointsBase::targetDestination);
  t.Field("waitTime", &WaypointsBase::waitTime);
  t.Field("lookTowards", &WaypointsBase::lookTowards);
  t.Field("targetToLookTo", &WaypointsBase::targetToLookTo);
  t.Field("speedToLook", &WaypointsBase::speedToLook);
  t.Field("overrideAnimation", &WaypointsBase::overrideAnimation);
  t.Field("animationRoutines", &WaypointsBase::animationRoutines);
  t.Field("stopList", &WaypointsBase::stopList);
}

KESTREL_COMPONENT(CommonBehavior, Behaviour) {
  t.Field("enAI_main", &CommonBehavior::enAI_main);
  t.Field("_initCheck", &CommonBehavior::_initCheck);
  t.Field("_lookAtTarget", &CommonBehavior::_lookAtTarget);
  t.Field("_overrideAnimation", &CommonBehavior::_overrideAnimation);
  t.Field("targetRot", &CommonBehavior::targetRot);
  t.Field("indexWaypoint", &CommonBehavior::indexWaypoint);
  t.Field("waypoints", &CommonBehavior::waypoints);
  t.Field("circularList", &CommonBehavior::circularList);
  t.Field("descendingList", &CommonBehavior::descendingList);
  t.Field("_waitTime", &CommonBehavior::_waitTime);
  t.Method("DecreaseAlertLevels", &CommonBehavior::DecreaseAlertLevels);
}

}  // namespace game
