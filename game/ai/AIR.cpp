/*
 * Prepares an NPC and supplies the movement and target checks its timed sequences build on.
 * OnEnable finds the player through the main camera's rig, resets per-life state and starts
 * SpawnNPC unless a spawner made the NPC; Start joins the registry, finds the agent and may remove
 * the NPC again. Movement goes through TravelToPoint, which orders the agent and then lets
 * SetSpeed choose the animation and footstep interval. While attackFinished is false, travel
 * orders and target searches are dropped. The movement methods use the agent without a test, so it
 * must have been found first.
 */
#include "game/ai/AIR.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/NPCAttack.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/NPCSpawner.h"
#include "game/ai/NPCTargets.h"
#include "game/ai/WaypointGroup.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

// The voice and footstep sources are heard only near the NPC.
void SetUpSource(engine::AudioSource& s, float volume) {
  s.spatialBlend = 1;
  s.volume = volume;
  s.pitch = 1;
  s.maxDistance = 10;
  s.playOnAwake = false;
}

}  // namespace

void AIR::Start() {
  NPCMgrObj = engine::GameObject::Find("NPC Manager");
  NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NPCRegistry>() : nullptr;
  NPCRegistry* registry = NPCRegistryComponent.get();
  if (registry) {
    registry->Npcs.push_back(this);
  } else {
    // It still patrols, hears and fights back; only the registry's target choice is missing.
    engine::Debug::LogWarning("AIR on \"" + gameObject()->GetName() +
                              "\": no \"NPC Manager\" with an NPCRegistry in the scene, so it picks no targets");
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    if (CameraControl* rig = cam->GetComponent<CameraControl>()) playerObj = rig->playerObj;
  }
  agent = GetComponent<engine::NavMeshAgent>();
  // A random value from 0 to 1 is never above the default chance of 1, so such an NPC stays. A
  // chance of 0.25 removes about three in four.
  if (engine::Random::value() > randomSpawnChance) {
    // The NPC joined the list above, before this roll, so it has to leave it again or the registry
    // would keep an entry for a destroyed object.
    if (registry) registry->UnregisterNPC(this);
    engine::Destroy(gameObject());
  }
}

void AIR::OnEnable() {
  myTransform = transform();
  upVec = engine::Vec3::up;
  // Taken anew on each enable, so an NPC that is moved and enabled again treats the new place as
  // its start, and an earlier GoToPosition order is forgotten.
  startPosition = transform()->position();
  timeout = 0;
  attackedTime = -16;
  if (jokeFx) jokePlaying = -2 * jokeFx->length;
  collisionState = false;
  // Enabling again reuses the sources added the first time.
  if (!footstepsFx) footstepsFx = gameObject()->AddComponent<engine::AudioSource>();
  if (!vocalFx) vocalFx = gameObject()->AddComponent<engine::AudioSource>();
  SetUpSource(*footstepsFx, footStepVol);
  SetUpSource(*vocalFx, vocalVol);
  // Each shift sets one layer's bit, so the mask covers layers 0, 10, 11, 13 and 20 and no others.
  searchMask = engine::LayerMask((1 << 0) | (1 << 10) | (1 << 11) | (1 << 13) | (1 << 20));
  // Must come before the animator lookup, which uses this reference without a test.
  if (!objectWithAnims) objectWithAnims = transform();
  AnimatorComponent = objectWithAnims->GetComponent<engine::Animator>();
  // A scene without the player leaves the player's references empty; the steps test them.
  CameraControl* rig = nullptr;
  if (engine::Camera* cam = engine::Camera::main()) rig = cam->GetComponent<CameraControl>();
  if (rig) {
    playerObj = rig->playerObj;
    if (engine::GameObject* weapons = rig->weaponObj.get()) PlayerWeaponsComponent = weapons->GetComponent<PlayerWeapons>();
  }
  if (engine::GameObject* player = playerObj.get()) {
    playerTransform = player->transform();
    FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
  }
  NPCAttackComponent = GetComponent<NPCAttack>();
  CharacterDamageComponent = GetComponent<CharacterDamage>();
  // Without the clear, a second enable would list the same colliders twice.
  colliders.clear();
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) colliders.push_back(c);
  // A working copy, set back to the configured range on each enable so that changes to it do not
  // carry over.
  attackRangeAmt = attackRange;
  SetAnimState(0);
  if (!spawned) {
    // Ends sequences left from an earlier enable, so that two sets never steer the same NPC. A
    // spawned NPC skips this and gets no sequence started here.
    StopAllCoroutines();
    StartCoroutine("SpawnNPC");
  }
}

// Only records the order: the point replaces the start position, and nothing moves within this
// call. cancelRotate is raised whether or not the NPC is to run.
void AIR::GoToPosition(engine::Vector3 position, bool runToPos) {
  startPosition = position;
  orderedMove = runToPos;
  cancelRotate = true;
}

void AIR::ChangeFaction(int factionChange) {
  // The old target was chosen under the old faction and may now be a friend, so it is dropped.
  target = nullptr;
  factionNum = factionChange;
}

void AIR::TravelToPoint(engine::Vector3 position) {
  // The order is dropped, not queued, while a shot sequence runs; the caller has to ask again on a
  // later pass.
  if (!attackFinished) return;
  engine::NavMeshAgent& a = *agent;
  a.SetDestination(position);
  a.SetIsStopped(false);
  a.speed = speedAmt;
  // Comes after the destination is set because SetSpeed reads the agent's path; without a path it
  // chooses standing even at a positive speed.
  SetSpeed(speedAmt);
}

// Turns a speed into an animation state and a footstep interval. With the default walkSpeed of 1,
// a speed of 6 on a path gives running, and a speed of exactly 1 gives walking because the first
// test is strict. No agent or no path counts as standing. It does not change the agent's own
// speed.
void AIR::SetSpeed(float speed) {
  const bool path = agent && agent->hasPath();
  if (speed > walkSpeed && path) {
    SetAnimState(2);
    stepInterval = runStepTime;
  } else if (speed > 0 && path) {
    SetAnimState(1);
    stepInterval = walkStepTime;
  } else {
    stepInterval = -1;
    // Idle must not cut off an attack animation. With attackTime at 12, a call at time 11 leaves
    // the animation alone and one at 12.5 returns it to idle.
    if (attackFinished && attackTime < engine::Time::time) SetAnimState(0);
  }
}

// Clears speedAmt as well, so a later TravelToPoint moves at 0 until someone sets a new speed.
void AIR::StopMoving() {
  speedAmt = 0;
  agent->SetIsStopped(true);
  SetSpeed(0);
}

void AIR::SearchTarget() {
  if (!attackFinished) return;
  // A target counts while it is the player, the player's lean object or an NPC with an enabled
  // brain. Otherwise the alert state is cleared, though target itself keeps its value.
  if (!TargetIsPlayer() && !TargetIsLean() && !TargetIsLiveNpc()) {
    timeout = 0;
    damaged = false;
  } else if (!huntPlayer) {
    // Set before the call because TravelToPoint takes its speed from this field. With huntPlayer
    // set, a valid target causes no movement from here.
    speedAmt = runSpeed;
    TravelToPoint(target->position());
  }
}

// Uses two distances so the NPC does not flicker between gaits. With the default 2.5 it stops at
// 2.5 or nearer and runs beyond 5. In between, the speed stays as it was until more than 2 seconds
// have passed since the last run: after running at time 10, it changes to walking only past 12.
// The player's transform must be set before calling.
void AIR::FollowPlayer() {
  const engine::Vector3 player = playerTransform->position();
  const float d = engine::Distance(transform()->position(), player);
  if (d <= pickNextDestDist) {
    StopMoving();
    return;
  }
  if (d > 2 * pickNextDestDist) {
    speedAmt = runSpeed;
    lastRunTime = engine::Time::time;
  } else if (lastRunTime + 2 < engine::Time::time) {
    speedAmt = walkSpeed;
  }
  TravelToPoint(player);
}

void AIR::AnimationStart() {
  // The first call raises animInit and the next lowers it. animInitialized stays set, so further
  // calls keep it low.
  if (!animInit && !animInitialized) {
    animInit = true;
    animInitialized = true;
  } else {
    animInit = false;
  }
}

// An NPC without an animator (a placeholder model) still moves and fights.
void AIR::SetAnimState(int state) {
  // SetSpeed and OnEnable pass 0 for standing, 1 for walking and 2 for running; the animator's
  // parameter must carry this exact name.
  if (engine::Animator* anim = AnimatorComponent.get()) anim->SetInteger("AnimState", state);
}

// Follows the walker to its lean object on each call, so a replaced object is picked up at once.
// Any missing link gives null.
engine::Transform* AIR::LeanTransform() const {
  FPSRigidBodyWalker* walker = FPSWalker.get();
  engine::GameObject* lean = walker ? walker->leanObj.get() : nullptr;
  return lean ? lean->transform() : nullptr;
}

void AIR::TargetThePlayer() { TargetPlayer(*this, playerTransform.get(), FPSWalker.get()); }

// Both references are tested before the comparison, since an empty target and an absent player
// would otherwise compare as equal.
bool AIR::TargetIsPlayer() const { return target && playerTransform && target.get() == playerTransform.get(); }

bool AIR::TargetIsLean() const {
  engine::Transform* lean = LeanTransform();
  return target && lean && target.get() == lean;
}

// Looks at the stored brain and not at the target's own components, so target and
// TargetAIComponent have to be changed together. An NPC whose brain is disabled no longer counts.
bool AIR::TargetIsLiveNpc() const { return target && TargetAIComponent && TargetAIComponent->enabled(); }

// hits, attackHit and rotateRoutine_ are not listed, so they stay plain run-time state outside
// reflection.
KESTREL_COMPONENT(AIR, Behaviour) {
  t.Field("spawned", &AIR::spawned);
  t.Field("playerObj", &AIR::playerObj);
  t.Field("playerTransform", &AIR::playerTransform);
  t.Field("NPCMgrObj", &AIR::NPCMgrObj);
  t.Field("weaponObj", &AIR::weaponObj);
  t.Field("FPSWalker", &AIR::FPSWalker);
  t.Field("NPCAttackComponent", &AIR::NPCAttackComponent);
  t.Field("PlayerWeaponsComponent", &AIR::PlayerWeaponsComponent);
  t.Field("WeaponBehaviorComponent", &AIR::WeaponBehaviorComponent);
  t.Field("TargetCharacterDamageComponent", &AIR::TargetCharacterDamageComponent);
  t.Field("CharacterDamageComponent", &AIR::CharacterDamageComponent);
  t.Field("NPCSpawnerComponent", &AIR::NPCSpawnerComponent);
  t.Field("NPCRegistryComponent", &AIR::NPCRegistryComponent);
  t.Field("TargetAIComponent", &AIR::TargetAIComponent);
  t.Field("agent", &AIR::agent);
  t.Field("colliders", &AIR::colliders);
  t.Field("collisionState", &AIR::collisionState);
  t.Field("AnimationComponent", &AIR::AnimationComponent);
  t.Field("AnimatorComponent", &AIR::AnimatorComponent);
  t.Field("animSpeed", &AIR::animSpeed);
  t.Field("recycleNpcObjOnDeath", &AIR::recycleNpcObjOnDeath);
  t.Field("objectWithAnims", &AIR::objectWithAnims);
  t.Field("randomSpawnChance", &AIR::randomSpawnChance);
  t.Field("runSpeed", &AIR::runSpeed);
  t.Field("walkSpeed", &AIR::walkSpeed);
  t.Field("walkAnimSpeed", &AIR::walkAnimSpeed);
  t.Field("runAnimSpeed", &AIR::runAnimSpeed);
  t.Field("speedAmt", &AIR::speedAmt);
  t.Field("lastRunTime", &AIR::lastRunTime);
  t.Field("idleYaw", &AIR::idleYaw);
  t.Field("movingYaw", &AIR::movingYaw);
  t.Field("yawAmt", &AIR::yawAmt);
  t.Field("factionNum", &AIR::factionNum);
  t.Field("ignoreFriendlyFire", &AIR::ignoreFriendlyFire);
  t.Field("playerAttacked", &AIR::playerAttacked);
  t.Field("attackedTime", &AIR::attackedTime);
  t.Field("myTransform", &AIR::myTransform);
  t.Field("upVec", &AIR::upVec);
  t.Field("huntPlayer", &AIR::huntPlayer);
  t.Field("patrolOnce", &AIR::patrolOnce);
  t.Field("walkOnPatrol", &AIR::walkOnPatrol);
  t.Field("curWayPoint", &AIR::curWayPoint);
  t.Field("waypointGroup", &AIR::waypointGroup);
  t.Field("firstWaypoint", &AIR::firstWaypoint);
  t.Field("standWatch", &AIR::standWatch);
  t.Field("followPlayer", &AIR::followPlayer);
  t.Field("followOnUse", &AIR::followOnUse);
  t.Field("leadPlayer", &AIR::leadPlayer);
  t.Field("orderedMove", &AIR::orderedMove);
  t.Field("playerFollow", &AIR::playerFollow);
  t.Field("animInit", &AIR::animInit);
  t.Field("animInitialized", &AIR::animInitialized);
  t.Field("commandedTime", &AIR::commandedTime);
  t.Field("talkedTime", &AIR::talkedTime);
  t.Field("countBackwards", &AIR::countBackwards);
  t.Field("pickNextDestDist", &AIR::pickNextDestDist);
  t.Field("startPosition", &AIR::startPosition);
  t.Field("spawnTime", &AIR::spawnTime);
  t.Field("vocalVol", &AIR::vocalVol);
  t.Field("stayFx1", &AIR::stayFx1);
  t.Field("stayFx2", &AIR::stayFx2);
  t.Field("followFx1", &AIR::followFx1);
  t.Field("followFx2", &AIR::followFx2);
  t.Field("moveToFx1", &AIR::moveToFx1);
  t.Field("moveToFx2", &AIR::moveToFx2);
  t.Field("jokeFx", &AIR::jokeFx);
  t.Field("jokeFx2", &AIR::jokeFx2);
  t.Field("jokeActivate", &AIR::jokeActivate);
  t.Field("jokePlaying", &AIR::jokePlaying);
  t.Field("jokeCount", &AIR::jokeCount);
  t.Field("tauntSnds", &AIR::tauntSnds);
  t.Field("cancelAttackTaunt", &AIR::cancelAttackTaunt);
  t.Field("lastTauntTime", &AIR::lastTauntTime);
  t.Field("tauntDelay", &AIR::tauntDelay);
  t.Field("tauntChance", &AIR::tauntChance);
  t.Field("tauntVol", &AIR::tauntVol);
  t.Field("alertSnds", &AIR::alertSnds);
  t.Field("alertVol", &AIR::alertVol);
  t.Field("alertTaunt", &AIR::alertTaunt);
  t.Field("vocalFx", &AIR::vocalFx);
  t.Field("footstepsFx", &AIR::footstepsFx);
  t.Field("footSteps", &AIR::footSteps);
  t.Field("footStepVol", &AIR::footStepVol);
  t.Field("walkStepTime", &AIR::walkStepTime);
  t.Field("runStepTime", &AIR::runStepTime);
  t.Field("stepInterval", &AIR::stepInterval);
  t.Field("stepTime", &AIR::stepTime);
  t.Field("shootRange", &AIR::shootRange);
  t.Field("attackRange", &AIR::attackRange);
  t.Field("listenRange", &AIR::listenRange);
  t.Field("shotDuration", &AIR::shotDuration);
  t.Field("shootAnimSpeed", &AIR::shootAnimSpeed);
  t.Field("attackRangeAmt", &AIR::attackRangeAmt);
  t.Field("sneakRangeMod", &AIR::sneakRangeMod);
  t.Field("shootAngle", &AIR::shootAngle);
  t.Field("delayShootTime", &AIR::delayShootTime);
  t.Field("randShotDelay", &AIR::randShotDelay);
  t.Field("eyeHeight", &AIR::eyeHeight);
  t.Field("drawDebugGizmos", &AIR::drawDebugGizmos);
  t.Field("target", &AIR::target);
  t.Field("targetVisible", &AIR::targetVisible);
  t.Field("lastVisibleTime", &AIR::lastVisibleTime);
  t.Field("targetPos", &AIR::targetPos);
  t.Field("targetRadius", &AIR::targetRadius);
  t.Field("attackTime", &AIR::attackTime);
  t.Field("attackFinished", &AIR::attackFinished);
  t.Field("turning", &AIR::turning);
  t.Field("cancelRotate", &AIR::cancelRotate);
  t.Field("followed", &AIR::followed);
  t.Field("targetDistance", &AIR::targetDistance);
  t.Field("targetDirection", &AIR::targetDirection);
  t.Field("sightBlocked", &AIR::sightBlocked);
  t.Field("playerIsBehind", &AIR::playerIsBehind);
  t.Field("targetEyeHeight", &AIR::targetEyeHeight);
  t.Field("pursueTarget", &AIR::pursueTarget);
  t.Field("lastVisibleTargetPosition", &AIR::lastVisibleTargetPosition);
  t.Field("timeout", &AIR::timeout);
  t.Field("heardPlayer", &AIR::heardPlayer);
  t.Field("heardTarget", &AIR::heardTarget);
  t.Field("damaged", &AIR::damaged);
  t.Field("damagedState", &AIR::damagedState);
  t.Field("lastDamageTime", &AIR::lastDamageTime);
  t.Field("searchMask", &AIR::searchMask);
  t.Method("CommandNPC", &AIR::CommandNPC);
  t.Method("ChangeFaction", &AIR::ChangeFaction);
  t.Method("SetSpeed", &AIR::SetSpeed);
  t.Method("SearchTarget", &AIR::SearchTarget);
  // OnEnable starts this sequence by name, so the string here and the one there must change
  // together.
  t.Method("SpawnNPC", &AIR::SpawnNPC);
  t.Method("Patrol", &AIR::Patrol);
  t.Method("StandWatch", &AIR::StandWatch);
  t.Method("AttackTarget", &AIR::AttackTarget);
  t.Method("Shoot", &AIR::Shoot);
  t.Method("PlayFootSteps", &AIR::PlayFootSteps);
  t.Method("UpdateModelYaw", &AIR::UpdateModelYaw);
}

}  // namespace game
