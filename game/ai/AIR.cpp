#include "game/ai/AIR.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/WaypointGroup.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void AIR::Start() {}
void AIR::OnEnable() {}
void AIR::CommandNPC() {}
void AIR::GoToPosition(engine::Vector3 position, bool runToPos) {
  startPosition = position;
  orderedMove = runToPos;
  cancelRotate = true;
}
void AIR::ChangeFaction(int factionChange) {
  target = nullptr;
  factionNum = factionChange;
}
void AIR::TravelToPoint(engine::Vector3) {}
void AIR::SetSpeed(float) {}
void AIR::SearchTarget() {}
engine::Sequence AIR::SpawnNPC() { co_return; }
engine::Sequence AIR::Patrol() { co_return; }
engine::Sequence AIR::StandWatch() { co_return; }
engine::Sequence AIR::AttackTarget() { co_return; }
engine::Sequence AIR::Shoot() { co_return; }
engine::Sequence AIR::RotateTowards(engine::Vector3, float, float, bool) { co_return; }
engine::Sequence AIR::PlayFootSteps() { co_return; }
engine::Sequence AIR::UpdateModelYaw() { co_return; }

KESTREL_COMPONENT(AIR, Behaviour) {
  t.Field("spawned", &AIR::spawned);
  t.Field("playerObj", &AIR::playerObj);
  t.Field("playerTransform", &AIR::playerTransform);
  t.Field("NPCMgrObj", &AIR::NPCMgrObj);
  t.Field("weaponObj", &AIR::weaponObj);
  t.Field("FPSWalker", &AIR::FPSWalker);
  t.Field("PlayerWeaponsComponent", &AIR::PlayerWeaponsComponent);
  t.Field("WeaponBehaviorComponent", &AIR::WeaponBehaviorComponent);
  t.Field("TargetCharacterDamageComponent", &AIR::TargetCharacterDamageComponent);
  t.Field("CharacterDamageComponent", &AIR::CharacterDamageComponent);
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
  t.Method("SpawnNPC", &AIR::SpawnNPC);
  t.Method("Patrol", &AIR::Patrol);
  t.Method("StandWatch", &AIR::StandWatch);
  t.Method("AttackTarget", &AIR::AttackTarget);
  t.Method("Shoot", &AIR::Shoot);
  t.Method("PlayFootSteps", &AIR::PlayFootSteps);
  t.Method("UpdateModelYaw", &AIR::UpdateModelYaw);
}

}  // namespace game
