/*
 * Turns the flags in a soldier's CharacterStats into navigation agent motion and animator
 * parameters. Init gathers the components and must run before Tick, which returns at once while
 * the agent or the record is unset. Other code requests a move by setting destPosition and
 * moveToPosition, and Tick clears the request on arrival. Within a tick the agent is steered
 * first, then given a speed, and last the animator is fed from the agent's desired velocity and
 * the record.
 */
#include "game/ai/UnitControl.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/player/FPSPlayer.h"

namespace game {

namespace {

// An ally near the player runs twice as fast.
constexpr float kAllyNearPlayer = 10;

}  // namespace

void UnitControl::Init() {
  // Overwrites whatever these registered fields held: 1 is the crouched end of the Stance
  // parameter, 0 the upright end.
  maxStance = 1;
  minStance = 0;
  anim = GetComponent<engine::Animator>();
  SetUpAnimator();
  agent = GetComponent<engine::NavMeshAgent>();
  charStats = GetComponent<CharacterStats>();
  if (agent) {
    // The agent stops a little inside the radius that Tick tests: with the default stopDistance of
    // 1 it may halt at 0.9, which is below 1 and so clears moveToPosition. With equal values it
    // could rest at the edge and the request would stay open.
    agent->stoppingDistance = stopDistance - 0.1f;
    agent->updateRotation = true;
    agent->angularSpeed = 500;
    agent->autoBraking = false;
  }
  enAI = GetComponent<EnemyAI>();
  // Sight spheres stay out of the way of ordinary ray casts.
  if (auto* sphere = GetComponentInChildren<EnemySightSphere>()) sphere->gameObject()->layer = 2;
}

// The model's animator (a child) hands its rig to the root's animator and goes.
void UnitControl::SetUpAnimator() {
  for (engine::Animator* candidate : GetComponentsInChildren<engine::Animator>()) {
    try {
      // The root's own animator must survive, since it is the one Tick drives.
      if (candidate == anim.get()) continue;
      anim->avatar = candidate->avatar;
      engine::Destroy(candidate);
      return;
    } catch (const std::exception&) {
      // This candidate cannot give its rig; try the next.
    }
  }
}

// False without an EnemyAI, so such a soldier runs at the plain runSpeed and is alert only when
// its record says so.
bool UnitControl::IsAlly() const { return enAI && enAI->PlayerSoldier; }

void UnitControl::Tick() {
  if (!agent || !agent->isOnNavMesh() || !charStats) return;
  CharacterStats& stats = *charStats;
  if (stats.dead || stats.unconsious || stats.airborne) return;
  // A copy for this tick. When arrival clears stats.run below, the speed still follows the old
  // value until the next tick, while the stance reads the record and reacts at once.
  run = stats.run;

  if (moveToPosition) {
    agent->SetIsStopped(false);
    agent->updateRotation = true;
    agent->SetDestination(destPosition);
    if (engine::Distance(transform()->position(), destPosition) < stopDistance) {
      moveToPosition = false;
      stats.run = false;
    }
  } else {
    if (agent->isOnNavMesh()) agent->SetIsStopped(true);
    agent->updateRotation = false;
  }

  if (!run) {
    // This crouch is the component's own field; stats.crouch affects the stance further down, not
    // the speed.
    agent->speed = crouch ? crouchSpeed : walkSpeed;
  } else if (!IsAlly()) {
    agent->speed = runSpeed;
  } else if (FPSPlayer* player = FPSPlayer::Instance.get()) {
    // With the default runSpeed of 2, an ally 9 units from the player runs at 4 and one 10 units
    // away at 2. Without a player a running ally keeps the speed it had.
    const bool near = engine::Distance(transform()->position(), player->transform()->position()) < kAllyNearPlayer;
    agent->speed = near ? runSpeed * 2 : runSpeed;
  }

  if (!anim) return;
  const float dt = engine::Time::deltaTime;
  anim->SetBool("Aim", stats.aim);
  if (stats.shooting) {
    anim->SetTrigger("Shoot");
    // Consumed here, so one raised flag gives one trigger.
    stats.shooting = false;
  }

  // Normalizing drops the speed and keeps the direction: straight ahead gives 1, 60 degrees off
  // gives 0.5, backwards gives -1. Walking is then clamped to 0 to 0.5, so the upper half is left
  // to running.
  float forward = engine::Normalized(transform()->InverseTransformDirection(agent->desiredVelocity())).z;
  if (!run) forward = engine::Mathf::Clamp(forward, 0.0f, 0.5f);
  anim->SetFloat("Forward", stats.meeleRun ? 1.5f : forward, 0.1f, dt);

  // Applied again on each tick while the conditions hold, so a run flag set elsewhere is cleared
  // here and does not reach the stance below.
  if (enAI && enAI->Crouch_whenSeesPlayer && !stats.hasCover &&
      !(enAI->attackBehavior && enAI->attackBehavior->findCoverPositions)) {
    stats.crouch = true;
    stats.run = false;
  }
  targetStance = (stats.run || stats.meeleRun || !stats.crouch) ? minStance : maxStance;
  // Moves a share of the remaining gap: at dt 0.02 the share is 0.06, so from 0 towards 1 the
  // stance goes to 0.06, then about 0.116. The clamp keeps a long frame from overshooting, as dt
  // 0.5 would give 1.5.
  stance = engine::Mathf::Lerp(stance, targetStance, engine::Mathf::Clamp01(dt * 3));
  anim->SetFloat("Stance", stance);
  anim->SetBool("Alert", IsAlly() || stats.alert);
}

KESTREL_COMPONENT(UnitControl, Behaviour) {
  using U = UnitControl;
  t.Field("anim", &U::anim);
  t.Field("agent", &U::agent);
  t.Field("charStats", &U::charStats);
  t.Field("stopDistance", &U::stopDistance);
  t.Field("moveToPosition", &U::moveToPosition);
  t.Field("destPosition", &U::destPosition);
  t.Field("run", &U::run);
  t.Field("crouch", &U::crouch);
  t.Field("walkSpeed", &U::walkSpeed);
  t.Field("runSpeed", &U::runSpeed);
  t.Field("crouchSpeed", &U::crouchSpeed);
  t.Field("maxStance", &U::maxStance);
  t.Field("minStance", &U::minStance);
  t.Field("targetStance", &U::targetStance);
  t.Field("stance", &U::stance);
  t.Field("ragdollBones", &U::ragdollBones);
  t.Field("enAI", &U::enAI);
  t.Method("Init", &U::Init);
  t.Method("Tick", &U::Tick);
}

}  // namespace game
