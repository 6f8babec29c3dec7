// The state operations: each enters one state and sets the flags that go with it.
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/SoldierContext.h"

namespace game {

namespace {

// The flags most state changes clear: no move order, patrol read afresh, out of cover.
void LeaveCover(EnemyAI& ai, bool coverAnim = true) {
  if (CharacterStats* stats = ai.charStats.get()) stats->hasCover = false;
  if (coverAnim) {
    if (engine::Animator* a = ai.anim.get()) a->SetBool("Cover", false);
  }
}

void FreshOrders(EnemyAI& ai) {
  ai.goToPos = false;
  if (CommonBehavior* patrol = ai.commonBehaviors.get()) patrol->_initCheck = false;
}

}  // namespace

// Delayed calls by name and other soldiers' alarms still reach a soldier after its death; a
// corpse takes no new state (and never gets its agent switched back on as an obstacle).
bool EnemyAI::IsDead() const {
  if (aiStates == AIstates::dead) return true;
  const CharacterStats* stats = charStats.get();
  return stats && (stats->dead || !stats->KillOnce);
}

void EnemyAI::AI_State_Normal() {
  if (IsDead()) return;
  aiStates = AIstates::patrol;
  target = nullptr;
  charStats->alert = false;
  FreshOrders(*this);
  LeaveCover(*this);
}

void EnemyAI::AI_Running_To_Pos() {
  if (IsDead()) return;
  aiStates = AIstates::patrol;
  target = nullptr;
  charStats->alert = true;
  FreshOrders(*this);
  LeaveCover(*this, false);
}

void EnemyAI::AI_State_Chase() {
  if (IsDead()) return;
  if (PlayerSoldier) {
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetIsStopped(false);
    if (target) {
      AI_State_HasTarget();
      return;
    }
  } else if (aiStates == AIstates::chase) {
    return;
  }
  LeaveCover(*this);
  FreshOrders(*this);
  aiStates = AIstates::chase;
}

void EnemyAI::AI_State_Search() {
  if (IsDead()) return;
  if (TargetOtherthenPlayer) {
    if (CharacterStats* hostage = soldier::HostageStats()) target = hostage;
  } else if (IsEnemy()) {
    target = soldier::PlayerStats();
  }
  LeaveCover(*this);
  FreshOrders(*this);
  aiStates = AIstates::chase;
}

void EnemyAI::AI_State_HasTarget() {
  if (IsDead()) return;
  aiStates = AIstates::hastarget;
  if (engine::Animator* face = Enemy_Face_Animator.get()) face->SetBool("AggressiveFace", true);
  if (PlayerSoldier && !soldier::SniperLevel()) {
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetIsStopped(true);
  }
  if (IsEnemy()) {
    if (CharacterStats* hostage = soldier::HostageStats()) target = hostage;
  }
  charStats->alert = true;
  FreshOrders(*this);
  LeaveCover(*this);
  // Switching the agent off and on drops the path it was following.
  if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
    agent->SetEnabled(false);
    agent->SetEnabled(true);
  }
}

void EnemyAI::AI_State_DecideByStats() {
  if (IsDead()) return;
  aiStates = AIstates::deciding;
  charStats->run = false;
  FreshOrders(*this);
  LeaveCover(*this);
}

void EnemyAI::AI_State_Attack() {
  if (IsDead()) return;
  alliesBehavior->AlertAllies();
  aiStates = AIstates::attack;
}

void EnemyAI::AI_State_Cover() {
  if (IsDead()) return;
  aiStates = AIstates::cover;
  charStats->run = true;
  FreshOrders(*this);
  attackBehavior->findCoverPositions = false;
}

void EnemyAI::AI_State_OnAlert_RunListOfBehaviours() {
  if (IsDead()) return;
  aiStates = AIstates::onAlertBehaviours;
  charStats->run = true;
  FreshOrders(*this);
  LeaveCover(*this);
}

void EnemyAI::GoOnAlert(engine::Vector3 poi) {
  if (IsDead()) return;
  aiStates = AIstates::alert;
  pointOfInterest = poi;
}

}  // namespace game
