/*
 * Prepares a soldier's weapon and decides what the soldier does once it has a target. Init looks
 * up the components and sets the magazine and firing rates, so it has to run before the other
 * methods use enAI_main. From then on an ally goes straight to one of the two attack routines,
 * while an enemy needs a sight check first and then fights, chases or gives up. Those routines
 * work on the same fields, which the table at the end registers by name.
 */
#include "game/ai/AttackBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/IKHandler.h"
#include "game/ai/KillContract.h"
#include "game/ai/SoldierContext.h"

namespace game {

// BulletHit scales its spread from this: at 3 a normal shot strays up to 3 units on x and z, an
// MP40 shot up to 6 on x, and a shot in sniper mode up to 9 on each axis.
float AttackBehavior::baseOffset = 3;
float AttackBehavior::selectedBaseOffset = 0;

// Repeats the initial values above, so a changed default has to be changed in both places.
KESTREL_STATICS(AttackBehavior) {
  AttackBehavior::baseOffset = 3;
  AttackBehavior::selectedBaseOffset = 0;
}

void AttackBehavior::Init() {
  enAI_main = GetComponent<EnemyAI>();
  audioSource = GetComponentInChildren<engine::AudioSource>();
  modelAnim = GetComponent<engine::Animator>();
  ikHandler = GetComponent<AI::IKHandler>();
  // With a default of 0, BulletHit would find the magazine empty on every shot and ask for a
  // reload each time.
  if (MagazineCapacity <= 0) MagazineCapacity = 12;
  // Taken before the MP40 branch overwrites MagazineCapacity, because BulletHit refills from this
  // copy: with 20 set, the first MP40 magazine holds 15 or 30 and later ones 20.
  MagazineCapacity_DefaultValue = MagazineCapacity;
  if (MP40_Enemy) {
    if (FullyAutomaticRifle) {
      // attackRate is the wait before a burst and shootRate the gap between its shots.
      attackRate = engine::Random::Range(0.3f, 0.35f);
      shootRate = engine::Random::Range(0.12f, 0.15f);
    }
    // The first magazine is a gamble; every refill is the editor's value.
    MagazineCapacity = engine::Random::Range(1, 3) == 1 ? 15.0f : 30.0f;
  }
}

void AttackBehavior::HasTargetBehaviour() {
  EnemyAI* ai = enAI_main.get();
  if (!ai) return;
  ai->charStats->StopMoving();
  if (ai->PlayerSoldier) {
    // Allies shoot at once; the pose of the model tells whether from cover.
    if (modelAnim && modelAnim->GetBool("Cover")) AttackFromCover();
    else AttackBehaviour();
    return;
  }
  if (ai->sightRaycasts()) {
    ai->AI_State_DecideByStats();
    ai->LookAtTargetIK(ai->lastKnownPosition);
  } else if (ai->charStats->alertLevel > 5) {
    // A soldier that was shot has alertLevel 100 from ResolveCharacterHit, so it hunts on instead
    // of timing out.
    ai->AI_State_Chase();
    ai->pointOfInterest = ai->lastKnownPosition;
  } else {
    // Not reset on a new sighting: the time out of sight adds up over several spells.
    _timerTillNewBehaviour += engine::Time::deltaTime;
    // With a delay of 3, two seconds out of sight, a sighting and then just over one more second
    // end the search.
    if (_timerTillNewBehaviour > delayTillNewBehaviour) {
      ai->AI_State_Normal();
      _timerTillNewBehaviour = 0;
    }
  }
}

void AttackBehavior::DecideAttackBehaviorByStats() {
  const int choice = engine::Random::Range(0, 2);
  EnemyAI* ai = enAI_main.get();
  // Melee fighters are sorted out before cover can be picked, since CoverBehavior returns at once
  // for them.
  if (ai->charStats->MeleeAttack) {
    ai->aiStates = EnemyAI::AIstates::meeleAttack;
    return;
  }
  // Choosing cover may still end in an open attack: FindCover switches to it once _curTries
  // exceeds maxTries.
  if (choice == 1) ai->AI_State_Cover();
  else ai->AI_State_Attack();
}

void AttackBehavior::RemoveFromDogSigth(engine::GameObject* obj) {
  if (soldier::SniperLevel()) return;
  // The game:: prefix is needed: without it the call would find this method again and recurse.
  game::RemoveFromDogSigth(obj);
}

void AttackBehavior::BloodEffect() {}
void AttackBehavior::DisableBloodEffect() {}

KESTREL_COMPONENT(AttackBehavior, Behaviour) {
  t.Field("modelAnim", &AttackBehavior::modelAnim);
  t.Field("startShooting", &AttackBehavior::startShooting);
  t.Field("attackRate", &AttackBehavior::attackRate);
  t.Field("shootRate", &AttackBehavior::shootRate);
  t.Field("MP40_Enemy", &AttackBehavior::MP40_Enemy);
  t.Field("MagazineCapacity", &AttackBehavior::MagazineCapacity);
  t.Field("MagazineCapacity_DefaultValue", &AttackBehavior::MagazineCapacity_DefaultValue);
  t.Field("shootR", &AttackBehavior::shootR);
  t.Field("attackR", &AttackBehavior::attackR);
  t.Field("muzzleFire", &AttackBehavior::muzzleFire);
  t.Field("audioSource", &AttackBehavior::audioSource);
  t.Field("enAI_main", &AttackBehavior::enAI_main);
  t.Field("delayTillNewBehaviour", &AttackBehavior::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &AttackBehavior::_timerTillNewBehaviour);
  t.Field("OnlyOnce", &AttackBehavior::OnlyOnce);
  t.Field("BulletTrail_Enable", &AttackBehavior::BulletTrail_Enable);
  t.Field("StartingPos_BulletTrail", &AttackBehavior::StartingPos_BulletTrail);
  t.Field("ikHandler", &AttackBehavior::ikHandler);
  t.Field("firstTimeCover", &AttackBehavior::firstTimeCover);
  t.Field("FullyAutomaticRifle", &AttackBehavior::FullyAutomaticRifle);
  t.Field("VisibleToSigth", &AttackBehavior::VisibleToSigth);
  t.Field("ReloadTriggerOn", &AttackBehavior::ReloadTriggerOn);
  t.Field("Distance", &AttackBehavior::Distance);
  t.Field("attackRatePenalty", &AttackBehavior::attackRatePenalty);
  t.Field("Do_ReEvaluateCover", &AttackBehavior::Do_ReEvaluateCover);
  t.Field("_delayAnim", &AttackBehavior::_delayAnim);
  t.Field("validCover", &AttackBehavior::validCover);
  t.Field("timesToShoot", &AttackBehavior::timesToShoot);
  t.Field("timesShot", &AttackBehavior::timesShot);
  t.Field("onAimingAnimation", &AttackBehavior::onAimingAnimation);
  t.Field("findCoverPositions", &AttackBehavior::findCoverPositions);
  t.Field("coverPositions", &AttackBehavior::coverPositions);
  t.Field("ignorePositions", &AttackBehavior::ignorePositions);
  t.Field("maxTries", &AttackBehavior::maxTries);
  t.Field("_curTries", &AttackBehavior::_curTries);
  t.Field("distance", &AttackBehavior::distance);
  t.Field("previous_distance", &AttackBehavior::previous_distance);
  // ShootingBehaviour schedules and cancels the shot by this same string, so a rename must cover
  // both files.
  t.Method("BulletHit", &AttackBehavior::BulletHit);
  t.Method("AttackBehaviour", &AttackBehavior::AttackBehaviour);
  t.Method("ReloadWeapon", &AttackBehavior::ReloadWeapon);
  t.Method("BloodEffect", &AttackBehavior::BloodEffect);
  t.Method("DisableBloodEffect", &AttackBehavior::DisableBloodEffect);
}

}  // namespace game
