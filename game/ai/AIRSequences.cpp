// The NPC brain's timed sequences: spawn, patrol, stand watch, attack, shot, turn, footsteps and
// model yaw.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/NPCTargets.h"
#include "game/ai/NPCAttack.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/WaypointGroup.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

namespace {

// Seconds between passes of the patrol, watch and attack loops; while animInit is set, the watch
// and attack loops run once per frame instead.
constexpr float kPass = 0.3f;
constexpr float kHurtRangeTime = 6;
constexpr float kHurtRangeFactor = 6;
constexpr float kHunterRange = 2048;
constexpr float kAttackLinger = 2;  // counts as attacking this long after a shot
constexpr float kSequenceSearchTime = 6;
constexpr float kYawSpeed = 180;  // degrees per second

float Now() { return engine::Time::time; }

// Angle between two directions seen from above, degrees.
float FlatAngle(engine::Vector3 a, engine::Vector3 b) {
  // Dropping height keeps a target above or below from counting as off to the side: forward
  // (0,0,1) against (0,3,3) gives 0 degrees here, where the full angle would be 45.
  a.y = 0;
  b.y = 0;
  return engine::AngleBetween(a, b);
}

}  // namespace

engine::Sequence AIR::SpawnNPC() {
  co_await engine::Wait(0.1f);
  engine::NavMeshAgent& a = *agent;
  a.SetEnabled(false);
  a.SetEnabled(true);
  a.speed = runSpeed;
  a.acceleration = 60;
  // A missing navmesh gets one more frame before the NPC gives up. Giving up ends the sequence
  // before spawnTime is set and before footsteps or a brain loop are started.
  if (!a.isOnNavMesh()) {
    co_await engine::NextFrame();
    if (!agent->isOnNavMesh()) {
      engine::Debug::Log(
          "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer "
          "to navmesh.");
      co_return;
    }
  }
  // SightTest does nothing until one second after this time, so a new NPC neither sees nor hears
  // at first.
  spawnTime = Now();
  StartCoroutine("PlayFootSteps");
  // UpdateModelYaw writes the model's local rotation. If the model were this same object, that
  // would fight the facing set by RotateTowards, so it runs for a separate model alone.
  if (objectWithAnims.get() != transform()) StartCoroutine("UpdateModelYaw");

  // Patrol and StandWatch restart this sequence when huntPlayer is switched on, which leads here.
  // A hunter skips both loops: AttackTarget runs as its own coroutine, and attackRange is
  // overwritten for good.
  if (huntPlayer) {
    factionNum = 2;
    TargetThePlayer();
    lastVisibleTargetPosition = playerTransform->position() + upVec * targetEyeHeight;
    attackRange = kHunterRange;
    StartCoroutine("AttackTarget");
    speedAmt = runSpeed;
    TravelToPoint(playerTransform->position());
    co_return;
  }
  WaypointGroup* group = waypointGroup.get();
  // firstWaypoint counts from 1: a value of 1 picks index 0, while 0 gives -1, fails the range
  // check and leaves the NPC standing watch at startPosition.
  const int first = firstWaypoint - 1;
  if (!standWatch && group && first >= 0 && first < static_cast<int>(group->wayPoints.size()) &&
      group->wayPoints[static_cast<size_t>(first)]) {
    curWayPoint = group->wayPoints[static_cast<size_t>(first)];
    speedAmt = runSpeed;
    startPosition = curWayPoint->position();
    TravelToPoint(startPosition);
    StartCoroutine("Patrol");
    co_return;
  }
  TravelToPoint(startPosition);
  StartCoroutine("StandWatch");
}

// One pass of senses shared by Patrol and StandWatch. A fight is awaited here, so the calling loop
// stands still until AttackTarget returns, and its movement code can't interfere meanwhile.
engine::Sequence AIR::CommonTick() {
  // For six seconds after attackedTime the NPC reaches six times as far: an attackRange of 20
  // becomes 120, then drops back to 20 on the next pass.
  attackRangeAmt = Now() < attackedTime + kHurtRangeTime ? kHurtRangeFactor * attackRange : attackRange;
  engine::GameObject* player = playerObj.get();
  FPSRigidBodyWalker* walker = FPSWalker.get();
  // Tried on each pass until the player and its capsule exist, then done once; collisionState
  // keeps it from being repeated.
  if (!collisionState && player && player->activeInHierarchy() && walker && walker->capsule) {
    for (const engine::Ref<engine::Collider>& c : colliders) {
      if (c) engine::Physics::IgnoreCollision(c.get(), walker->capsule.get());
    }
    collisionState = true;
  }
  SightTest();
  if ((target && targetVisible) || heardPlayer || heardTarget) {
    co_await AttackTarget();
  } else if (NPCRegistry* registry = NPCRegistryComponent.get()) {
    registry->FindClosestTarget(gameObject(), this, transform()->position(), attackRangeAmt, factionNum);
  }
}

engine::Sequence AIR::Patrol() {
  while (true) {
    if (huntPlayer) {
      StartCoroutine("SpawnNPC");
      co_return;
    }
    WaypointGroup* group = waypointGroup.get();
    if (!curWayPoint || !group) {
      StartCoroutine("StandWatch");
      co_return;
    }
    const auto& points = group->wayPoints;
    int index = -1;
    // The place in the route is looked up afresh from curWayPoint. A point that is not in the
    // group leaves -1, and on arrival the route then continues at index 0.
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].get() == curWayPoint.get()) index = static_cast<int>(i);
    }
    const int last = static_cast<int>(points.size()) - 1;
    engine::Vector3 w = curWayPoint->position();
    const bool arrived = engine::Distance(transform()->position(), w) < pickNextDestDist;
    // A route of one point has to leave here: index 0 is also the last, so the step below would
    // count backwards to -1. StandWatch has no way back to the patrol.
    if (arrived && ((patrolOnce && index == last) || points.size() == 1)) {
      speedAmt = 0;
      startPosition = w;
      StartCoroutine("StandWatch");
      co_return;
    }
    if (arrived) {
      // Forward to the last, back to the first, and forward again.
      if (index >= last) countBackwards = true;
      else if (index <= 0) countBackwards = false;
      // With three points, arriving at 2 turns the count round and gives 1; at 1 the direction is
      // kept and gives 0; at 0 it turns again and gives 1.
      const int next = countBackwards ? index - 1 : index + 1;
      if (engine::Transform* p = points.at(static_cast<size_t>(next)).get()) curWayPoint = p;
      // With `spawned` set, the NPC walks from its first arrival on, even if it ran to that point.
      if (spawned) walkOnPatrol = true;
      w = curWayPoint->position();
    }

    co_await CommonTick();
    // Shoot sets attackTime two seconds ahead, so the NPC holds its ground that long after a shot
    // before it moves on.
    if (attackTime < Now()) {
      const float patrolSpeed = walkOnPatrol ? walkSpeed : runSpeed;
      // Without an ordered move the NPC follows the player or keeps to its route. With one, a
      // follower goes on along the route, and a non-follower runs to startPosition and stands
      // watch there. CommandNPC clears orderedMove.
      if (!orderedMove) {
        if (followPlayer) {
          FollowPlayer();
        } else {
          speedAmt = patrolSpeed;
          TravelToPoint(w);
        }
      } else if (followPlayer) {
        speedAmt = patrolSpeed;
        TravelToPoint(w);
      } else if (engine::Distance(transform()->position(), startPosition) > pickNextDestDist) {
        speedAmt = runSpeed;
        TravelToPoint(startPosition);
      } else {
        StopMoving();
        StartCoroutine("StandWatch");
        co_return;
      }
    }
    co_await engine::Wait(kPass);
  }
}

// Holds startPosition, which CommandNPC moves to wherever the NPC was told to stay. The loop ends
// only when huntPlayer is switched on.
engine::Sequence AIR::StandWatch() {
  while (true) {
    if (huntPlayer) {
      StartCoroutine("SpawnNPC");
      co_return;
    }
    co_await CommonTick();
    if (attackTime < Now()) {
      if (!followPlayer || orderedMove) {
        // The tolerance keeps the NPC from shuffling about its post; a small push away from it is
        // ignored.
        if (engine::Distance(transform()->position(), startPosition) > pickNextDestDist) {
          speedAmt = orderedMove ? runSpeed : walkSpeed;
          AnimationStart();
          TravelToPoint(startPosition);
        } else {
          StopMoving();
        }
      } else {
        FollowPlayer();
      }
    }
    if (animInit) co_await engine::NextFrame();
    else co_await engine::Wait(kPass);
  }
}

// Runs a fight until the target is gone, out of range or unseen for too long. CommonTick awaits it
// and SpawnNPC starts it for hunters, who are exempt from the range and search limits.
engine::Sequence AIR::AttackTarget() {
  if (engine::Time::timeSinceLevelLoad < 1) co_await engine::Wait(1);
  while (true) {
    // A target whose brain is disabled counts as lost unless the NPC is hunting. The heard flags
    // are cleared too, since otherwise CommonTick would come straight back here.
    if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
      TargetAIComponent = nullptr;
      timeout = 0;
      heardPlayer = false;
      heardTarget = false;
      damaged = false;
      co_return;
    }

    // Taunts wait until the alert sound has been played, if there is one. The chance is rolled on
    // each pass once tauntDelay is over, so a faster loop also taunts sooner.
    if (lastTauntTime + tauntDelay < Now() && engine::Random::value() < tauntChance) {
      if ((alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
        PlayVoice(tauntSnds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tauntSnds.size())))], tauntVol);
        lastTauntTime = Now();
      }
    }
    // Played once per encounter; alertTaunt is reset when the search times out. Setting
    // lastTauntTime keeps a taunt from following at once.
    if (!alertTaunt && !alertSnds.empty()) {
      PlayVoice(alertSnds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alertSnds.size())))], alertVol);
      lastTauntTime = Now();
      alertTaunt = true;
    }

    const float a = engine::Distance(transform()->position(), target->position());
    if (huntPlayer) {
      AnimationStart();
      TargetThePlayer();
      speedAmt = runSpeed;
      TravelToPoint(playerTransform->position());
    } else {
      if ((heardPlayer && (TargetIsPlayer() || TargetIsLean())) || heardTarget) {
        AnimationStart();
        speedAmt = runSpeed;
        SearchTarget();
      }
      // Nothing in this loop recomputes attackRangeAmt, so the fight keeps the range that
      // CommonTick set before it began.
      if (a > attackRangeAmt) {
        target = nullptr;
        speedAmt = walkSpeed;
        co_return;
      }
    }

    lastVisibleTargetPosition = pursueTarget && LeanTransform() ? LeanTransform()->position()
                                                                : target->position() + upVec * targetEyeHeight;
    SightTest();

    // SightTest can clear the target, so it is checked again before use.
    if (target && targetVisible) {
      // Each sighting renews the search time: a target last seen at 20 s is searched for until 26
      // s, then given up in the branch below.
      timeout = Now() + kSequenceSearchTime;
      const bool inRange = targetDistance <= shootRange;
      if (!inRange) {
        if (!huntPlayer) SearchTarget();
      } else {
        // One turn at a time: CommandNPC shares rotateRoutine_ and the turning flag, and two turns
        // at once would both write the rotation.
        if (!turning) {
          if (rotateRoutine_) StopCoroutine(rotateRoutine_);
          rotateRoutine_ = StartCoroutine(RotateTowards(lastVisibleTargetPosition, 20, 2, true));
        }
        speedAmt = 0;
        SetSpeed(0);
        agent->speed = 0;
      }
      AnimationStart();
      speedAmt = runSpeed;
      const engine::Vector3 eye = transform()->position() + upVec * eyeHeight;
      const float angle = FlatAngle(transform()->forward(), lastVisibleTargetPosition - eye);
      if (inRange && angle < shootAngle) {
        // Awaiting the shot pauses sight, taunts and steering until the weapon cycle is over.
        if (attackFinished) co_await Shoot();
        else StopMoving();
      }
    } else if (!huntPlayer && attackFinished) {
      if (timeout < Now()) {
        heardPlayer = false;
        heardTarget = false;
        alertTaunt = false;
        StopMoving();
        target = nullptr;
        co_return;
      }
      AnimationStart();
      speedAmt = runSpeed;
      SetSpeed(speedAmt);
      SearchTarget();
    }

    if (animInit) co_await engine::NextFrame();
    else co_await engine::Wait(kPass);
  }
}

// One full shot, with attackFinished false throughout so that neither a second shot nor a turn
// from CommandNPC starts. With delayShootTime 0.2 and shotDuration 1, it fires at 0.2 s and ends
// between 1.4 and 2.15 s.
engine::Sequence AIR::Shoot() {
  attackFinished = false;
  StopMoving();
  SetAnimState(3);
  if (engine::Animator* anim = AnimatorComponent.get()) anim->SetTrigger("Attack");
  co_await engine::Wait(delayShootTime);
  // An unarmed NPC still goes through the motions and comes back to its senses.
  if (NPCAttack* gun = NPCAttackComponent.get()) gun->Fire();
  if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
  // Read in two places: Patrol and StandWatch hold still until then, and another NPC's SightTest
  // takes it as a shot it can hear.
  attackTime = Now() + kAttackLinger;
  co_await engine::Wait(delayShootTime + engine::Random::Range(shotDuration, shotDuration + 0.75f));
  attackFinished = true;
  SetAnimState(0);
}

// Stops the NPC and turns it for up to turnTimer seconds. When attacking, the goal follows a
// moving target; otherwise the given position stays the goal. cancelRotate ends it early.
engine::Sequence AIR::RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
  SetSpeed(0);
  agent->SetIsStopped(true);
  const float start = Now();
  while (Now() < start + turnTimer && !cancelRotate) {
    turning = true;
    if (pursueTarget && LeanTransform()) {
      position = LeanTransform()->position();
    } else if (attacking && (TargetIsPlayer() || TargetIsLiveNpc())) {
      lastVisibleTargetPosition = target->position() + upVec * targetEyeHeight;
    } else {
      lastVisibleTargetPosition = position;
    }
    engine::Transform* me = transform();
    engine::Vector3 flat = lastVisibleTargetPosition - me->position();
    flat.y = 0;
    // Straight above or below: no direction to face.
    if (engine::SqrMagnitude(flat) == 0) break;
    const engine::Quaternion goal = engine::LookRotation(flat);
    // The product is the share of the remaining angle turned this frame, so the turn slows as it
    // closes: 90 degrees at speed 10 and 0.02 s frames turns 18, then 14.4.
    const engine::Quaternion turned = engine::Slerp(me->rotation(), goal, rotationSpeed * engine::Time::deltaTime);
    // Keeping yaw alone holds the NPC upright whatever tilt the blend picked up.
    me->SetRotation(engine::Euler(0, engine::EulerAngles(turned).y, 0));
    co_await engine::NextFrame();
  }
  // Callers begin a new turn only while turning is false, so it must be cleared on every way out
  // of the loop.
  turning = false;
  cancelRotate = false;
}

engine::Sequence AIR::PlayFootSteps() {
  while (true) {
    if (!footSteps.empty() && stepInterval > 0 && footstepsFx) {
      const Clip& step = footSteps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(footSteps.size())))];
      footstepsFx->pitch = 1;
      footstepsFx->volume = footStepVol;
      if (step) footstepsFx->PlayOneShot(step);
    }
    // The interval is read again after each step, so a change of pace takes hold with the next
    // one. At 0 the NPC is silent and the loop checks every frame for movement.
    if (stepInterval > 0) co_await engine::Wait(stepInterval);
    else co_await engine::NextFrame();
  }
}

engine::Sequence AIR::UpdateModelYaw() {
  while (true) {
    // A positive stepInterval stands for movement here as well. The yaw changes at a fixed rate:
    // from 0 to 45 degrees takes a quarter of a second.
    const float goal = stepInterval > 0 ? movingYaw : idleYaw;
    yawAmt = engine::Mathf::MoveTowards(yawAmt, goal, kYawSpeed * engine::Time::deltaTime);
    objectWithAnims->SetLocalRotation(engine::Euler(0, yawAmt, 0));
    co_await engine::NextFrame();
  }
}

}  // namespace game
