/*
 * Runs a soldier's pursuit, one step per call of ChaseBehaviour. While there is a target the
 * soldier runs at it; when sight of it is lost, its position goes into EnemyAI and the target is
 * dropped, so the run goes on to that spot. Near the spot one timer leads to the search state,
 * while another picks a new target when the run makes no headway. The goToPos flag in EnemyAI
 * tells whether the move has been ordered already.
 */
#include "game/ai/ChaseBehavior.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/SoldierContext.h"

namespace game {

namespace {

constexpr float kStuckSeconds = 0.5f;
constexpr float kArrivedDistance = 1;
// Compared with a squared speed, so the limit is 0.1 units per second.
constexpr float kStillSpeedSqr = 0.01f;

engine::NavMeshAgent& AgentOf(EnemyAI& ai) {
  return *engine::Ref<engine::NavMeshAgent>(ai.GetComponent<engine::NavMeshAgent>());
}

// No headway: at the end of the path, standing still, or with no path at all.
bool MadeNoHeadway(const engine::NavMeshAgent& agent) {
  return agent.remainingDistance() <= kArrivedDistance || engine::SqrMagnitude(agent.velocity()) < kStillSpeedSqr ||
         !agent.hasPath();
}

}  // namespace

// The chase methods dereference enAI_main untested, so it must be set here or through the
// registered field before they run.
void ChaseBehavior::Init(EnemyAI* ai) { enAI_main = ai; }

void ChaseBehavior::ChaseBehaviour() {
  EnemyAI& ai = *enAI_main;
  if (ai.PlayerSoldier) return;
  CharacterStats& stats = *ai.charStats;
  if (CharacterStats* tgt = ai.target.get()) {
    stats.MoveToPosition(tgt->transform()->position());
    stats.run = true;
    OfferVoice(VoiceType::chassing, &ai);
  } else if (!ai.goToPos) {
    // Ordered once: while goToPos stays set, later calls without a target go to the stuck watch
    // instead.
    stats.MoveToPosition(ai.lastKnownPosition);
    stats.run = true;
    ai.goToPos = true;
    OfferVoice(VoiceType::chassing, &ai);
  } else if (FPSPlayer::Instance) {
    if (soldier::SniperModePref()) StuckWatchSniper(ai);
    else StuckWatch(ai);
  }

  // Sight is tested after the watch, so a target just set by Retarget is tested in the same call.
  // If that fails, its position becomes the last known one and, with goToPos cleared, the next
  // call runs there.
  if (ai.sightRaycasts()) return;
  if (CharacterStats* tgt = ai.target.get()) {
    // Run on to the exact spot where the target was last seen.
    ai.lastKnownPosition = tgt->transform()->position();
    ai.target = nullptr;
  } else if (engine::Distance(transform()->position(), ai.lastKnownPosition) <= 2) {
    _timerTillNewBehaviour += engine::Time::deltaTime;
    if (_timerTillNewBehaviour > delayTillNewBehaviour) {
      ai.AI_State_Search();
      _timerTillNewBehaviour = 0;
    }
  }
}

// Arriving counts as being stuck too: a soldier at the last known position turns to the player.
void ChaseBehavior::StuckWatch(EnemyAI& ai) {
  engine::NavMeshAgent& agent = AgentOf(ai);
  if (agent.isOnNavMesh() && !agent.pathPending() && MadeNoHeadway(agent)) {
    // With steps of 0.2 s the sum goes 0.2, 0.4, 0.6, and the third step passes the 0.5 s limit.
    // One step with headway starts the count again.
    _stuckTimer += engine::Time::deltaTime;
    if (_stuckTimer > kStuckSeconds) Retarget(ai, false);
  } else {
    _stuckTimer = 0;
  }
}

void ChaseBehavior::StuckWatchSniper(EnemyAI& ai) {
  engine::NavMeshAgent& agent = AgentOf(ai);
  _stuckTimer += engine::Time::deltaTime;
  if (agent.pathPending()) {
    if (_stuckTimer > kStuckSeconds) {
      agent.ResetPath();
      Retarget(ai, true);
    } else {
      _stuckTimer = 0;
    }
  } else if (!MadeNoHeadway(agent)) {
    _stuckTimer = 0;
  } else if (_stuckTimer > kStuckSeconds) {
    Retarget(ai, true);
  }
}

void ChaseBehavior::Retarget(EnemyAI& ai, bool sniperMode) {
  if (sniperMode) {
    // The mission's own target comes first, and the player is the fallback for a soldier not
    // marked as having another target.
    auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
    engine::GameObject* other = mission ? mission->TargetOtherThenPlayer.get() : nullptr;
    if (other) {
      ai.target = other->GetComponent<CharacterStats>();
    } else if (!ai.TargetOtherthenPlayer) {
      ai.target = soldier::PlayerStats();
    } else {
      // A marked soldier with no mission target keeps its orders, and only the count starts again.
      _stuckTimer = 0;
      return;
    }
  } else {
    ai.target = soldier::PlayerStats();
  }
  CharacterStats& stats = *ai.charStats;
  // The stop is a move order to the soldier's own position.
  stats.MoveToPosition(transform()->position());
  stats.run = true;
  ai.goToPos = false;
  _stuckTimer = 0;
}

void ChaseBehavior::GoTowardsPlayer() {
  EnemyAI& ai = *enAI_main;
  FPSPlayer* player = FPSPlayer::Instance.get();
  if (ai.PlayerSoldier || !player) return;
  engine::NavMeshAgent& agent = AgentOf(ai);
  const engine::Vector3 back = PlayerBack->transform()->position();
  engine::NavMeshPath path;
  // This path only tells whether the point is reachable; MoveToPosition orders the run itself.
  agent.CalculatePath(back, path);
  agent.SetEnabled(true);
  const float away = engine::Distance(transform()->position(), back);
  // At 8 units the soldier runs and turns, at 3 it only turns, and at 1 or less it does neither.
  if (away > 5 && path.status != engine::NavMeshPathStatus::PathInvalid) {
    CharacterStats& stats = *ai.charStats;
    stats.MoveToPosition(back);
    stats.run = true;
    ai.goToPos = true;
  }
  if (away > 1) InstantlyTurn(player->transform()->position());
}

void ChaseBehavior::GoTowardsPosition(engine::Vector3 position) {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  stats.MoveToPosition(position);
  stats.alert = true;
  stats.run = true;
  if (engine::Distance(transform()->position(), position) <= 3.5f) ai.AI_State_Search();
}

void ChaseBehavior::InstantlyTurn(engine::Vector3 destination) {
  engine::Transform* t = transform();
  const engine::Vector3 toward = destination - t->position();
  // So short a vector gives no dependable direction to normalise and look along.
  if (engine::Magnitude(toward) < 0.1f) return;
  const engine::Quaternion look = engine::LookRotation(engine::Normalized(toward));
  // Covers a fraction of the remaining angle per call: at 60 steps a second 3/60, or 5 percent, so
  // the turn slows as it closes.
  t->SetRotation(engine::Slerp(t->rotation(), look, 3 * engine::Time::deltaTime));
}

KESTREL_COMPONENT(ChaseBehavior, Behaviour) {
  t.Field("enAI_main", &ChaseBehavior::enAI_main);
  t.Field("delayTillNewBehaviour", &ChaseBehavior::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &ChaseBehavior::_timerTillNewBehaviour);
  t.Field("PlayerBack", &ChaseBehavior::PlayerBack);
  t.Field("_stuckTimer", &ChaseBehavior::_stuckTimer);
}

}  // namespace game
