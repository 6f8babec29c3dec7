/*
 * Runs one soldier as a state machine stepped from outside through Tick. Start has to come first:
 * it gathers the sibling components, picks the model and enters the soldier in the manager's
 * lists. Tick decides by distance whether the soldier is stepped or put to sleep; LessUpdate then
 * wakes the body, steps sight and stats, and hands over to StateStep, which runs the behaviour
 * that aiStates names. Turning goes through shared helpers that remember an unfinished turn
 * between steps, and delayed changes are queued by method name.
 */
#include "game/ai/EnemyAI.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/ChaseBehavior.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/FlatTurn.h"
#include "game/ai/IKHandler.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/ai/SoldierContext.h"
#include "game/ai/UnitControl.h"
#include "game/ai/weaponmanager.h"
#include "game/missions/TempGameManager.h"
#include "game/player/InputControl.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace game {

// Shared by all soldiers: each Start that finds a sight sphere overwrites it, so the last one to
// start decides.
float EnemyAI::sightDistance = 20;
// At 0 no distance passes the range test in Tick; Start raises it to 60 for everybody.
float EnemyAI::ActiveRange = 0;
bool EnemyAI::AttackingSound = true;
// Written by ChaseStep when a soldier first chases with a target, so it holds the value of
// whichever soldier did so last. It is separate from the members Distance and Distance2.
float EnemyAI::distance = 0;
// Each player-side soldier puts itself here in Start; with several, the last to start remains.
engine::Ref<engine::GameObject> EnemyAI::PlayerSoldr;

// Restores the same values as the definitions above; keep the two in step.
KESTREL_STATICS(EnemyAI) {
  EnemyAI::sightDistance = 20;
  EnemyAI::ActiveRange = 0;
  EnemyAI::AttackingSound = true;
  EnemyAI::distance = 0;
  EnemyAI::PlayerSoldr = nullptr;
}

namespace {

// The model and gun references are optional, so an unset one is passed over.
void ShowIfSet(const engine::Ref<engine::GameObject>& obj, bool show) {
  if (engine::GameObject* o = obj.get()) o->SetActive(show);
}

bool Listed(const std::vector<engine::Ref<EnemyAI>>& list, const EnemyAI* ai) {
  return std::any_of(list.begin(), list.end(), [ai](const engine::Ref<EnemyAI>& r) { return r.get() == ai; });
}

}  // namespace

// The pose is local, hence relative to whatever the gun hangs on. Without a gun nothing happens.
void MeleeWeaponPos::Apply(const Pos& pose) const {
  engine::GameObject* gun = Gun.get();
  if (!gun) return;
  engine::Transform* t = gun->transform();
  t->SetLocalPosition(pose.Positin);
  t->SetLocalEulerAngles(pose.Rotatin);
  t->SetLocalScale(pose.Scle);
}

void EnemyAI::SetAnimBool(const std::string& name, bool value) {
  if (engine::Animator* a = anim.get()) a->SetBool(name, value);
}

void EnemyAI::SetFaceBool(const std::string& name, bool value) {
  if (engine::Animator* a = Enemy_Face_Animator.get()) a->SetBool(name, value);
}

// Animator and agent are switched as a pair because LessUpdate looks only at the animator to tell
// whether the soldier is asleep. Switching off the animator alone would make the next step enable
// the agent as well.
void EnemyAI::SetBodyAndAgentEnabled(bool on) {
  if (engine::Animator* a = anim.get()) a->SetEnabled(on);
  if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(on);
}

// Affects only pistol soldiers whose weapon was hidden at the start, and undoes DeativeWeaponMesh
// when the soldier has a target. The check for an empty list has to come before Weapons[0] is
// read.
void EnemyAI::SetPistolMeshEnabled(bool on) {
  AI::weaponmanager* wm = Weaponmanager.get();
  if (!wm || !PistolEnemy || !DeativePistolAtStart || wm->Weapons.empty()) return;
  engine::GameObject* model = wm->Weapons[0].weaponModel.get();
  if (!model) return;
  if (auto* mesh = model->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(on);
}

void EnemyAI::Start() {
  // A Japanese level dresses every soldier in the other model.
  if (engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0) {
    // The Japanese parts replace the default ones in the same fields, so later code need not know
    // which model is shown. If no Japanese face animator is set, the field becomes null and
    // MeleeSwitch does nothing.
    Enemy_Face_Animator = JapaneseEnemy_Face_Animator;
    meleeWeaponPos = meleeWeaponPos_Japanese;
    ShowIfSet(GermanSoldier, false);
    ShowIfSet(JapaneseSoldier, true);
    ShowIfSet(GermanGun, false);
    ShowIfSet(JapaneseGun, true);
  } else {
    ShowIfSet(GermanSoldier, true);
    ShowIfSet(GermanGun, true);
    ShowIfSet(JapaneseSoldier, false);
    ShowIfSet(JapaneseGun, false);
  }

  raycastStartOffset = {0, 1.6f, 0};
  // Added to the target's position in FaceTargetRule, so a target at height 1 is aimed at at 1.2.
  targetOffset = {0, 0.2f, 0};
  OnlyOnce = true;
  AttackingSound = true;
  ActiveRange = 60;

  plControl = GetComponent<UnitControl>();
  charStats = GetComponent<CharacterStats>();
  if (CharacterStats* stats = charStats.get()) {
    stats->alert = false;
    stats->Init();
  }
  ikHandler = GetComponent<AI::IKHandler>();
  anim = GetComponent<engine::Animator>();

  // GetInstance creates a manager if there is none, so the soldier can register in a level without
  // a placed one.
  enManager = EnemiesManager::GetInstance();
  if (EnemiesManager* manager = enManager.get()) {
    // The list decides how often the soldier is stepped: Allies are stepped in every cycle,
    // AllEnemies take turns within the budget.
    if (PlayerSoldier) {
      PlayerSoldr = gameObject();
      manager->Allies.push_back(this);
    } else {
      manager->AllEnemies.push_back(this);
    }
  }

  commonBehaviors = GetComponent<CommonBehavior>();
  chaseBehavior = GetComponent<ChaseBehavior>();
  attackBehavior = GetComponent<AttackBehavior>();
  alliesBehavior = GetComponent<AlliesBehavior>();
  sightSphere = GetComponentInChildren<EnemySightSphere>();
  // The Init calls follow the lookups above because some receive this soldier, whose stats,
  // animator and manager fields should be filled by then.
  if (CommonBehavior* b = commonBehaviors.get()) b->Init(this);
  if (ChaseBehavior* b = chaseBehavior.get()) b->Init(this);
  if (AttackBehavior* b = attackBehavior.get()) b->Init();
  if (AlliesBehavior* b = alliesBehavior.get()) b->Init(this);
  if (EnemySightSphere* s = sightSphere.get()) s->Init();

  canChase = true;
  if (EnemySightSphere* s = sightSphere.get()) {
    if (auto* sphere = s->GetComponent<engine::SphereCollider>()) sightDistance = sphere->radius;
  }

  // Hides the pistol 0.2 seconds from now. Should the soldier reach the hastarget state sooner,
  // its next step there shows the mesh again.
  if (Weaponmanager && PistolEnemy && DeativePistolAtStart) Invoke("DeativeWeaponMesh", 0.2f);
  // An alarmed soldier starts with its target already set, before any sighting.
  if (AlarmEnemies) target = soldier::PlayerStats();
  // Looked up only for soldiers that start out airborne, and StateStep uses it without a check, so
  // a soldier must not be moved into Airborne later without setting it.
  if (aiStates == AIstates::Airborne) airborneLogic = GetComponent<AirborneLogic>();
}

void EnemyAI::Tick() {
  // Being static, one rate limit is shared by the failures of all soldiers.
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "Tick", [this] {
    // UnFreezeEnemies sets this flag back to true for living soldiers.
    if (!RunUpdate) return;
    // Player-side soldiers skip the distance test and FaceTargetRule altogether.
    if (PlayerSoldier) {
      LessUpdate();
      return;
    }
    bool stepped = false;
    if (FPSPlayer* player = FPSPlayer::Instance.get()) {
      Distance2 = engine::Distance(transform()->position(), player->transform()->position());
      // The comparison is strict: with a range of 60, a soldier at 59.9 is stepped and one at
      // exactly 60 is put to sleep. A running cutscene or ActiveDiyingEnemy keeps it awake at any
      // distance.
      if (Distance2 < ActiveRange || !TempGameManager::CutsceneOver || ActiveDiyingEnemy) {
        Once = true;
        LessUpdate();
        stepped = true;
        // A soldier this close without a target stops waiting for its turn, so that it can notice
        // the player sooner.
        if (Distance2 < 10 && !target) JoinEveryCycleList();
      } else {
        // Far soldiers cost nothing; LessUpdate wakes them when they come back in range.
        SetBodyAndAgentEnabled(false);
      }
    } else if (MachineGunner_EnemiesManager::Instance) {
      // In this mode there is no distance test, and Distance2 keeps its old value.
      LessUpdate();
      stepped = true;
    }
    // Face-target rule: only for a soldier stepped this tick. An out-of-range soldier has its
    // animator and agent off, so turning it and moving its aim would be work nobody sees, and
    // it would learn the target's position without having been stepped.
    if (stepped) FaceTargetRule();
  });
}

// Turns a visible soldier's body and aim to its target while the soldier is in front of
// InputControl's transform. It runs after StateStep, so its look position replaces whatever the
// state wrote in the same tick. Soldiers in cover are left to their cover behaviour.
void EnemyAI::FaceTargetRule() {
  CharacterStats* tgt = target.get();
  InputControl* input = InputControl::Instance.get();
  AttackBehavior* attack = attackBehavior.get();
  if (!tgt || !input || !attack || !attack->VisibleToSigth || charStats->hasCover) return;
  const engine::Vector3 toSoldier = engine::Normalized(transform()->position() - input->transform()->position());
  // The sign tells front from behind. With InputControl facing (0,0,1), a soldier ten units ahead
  // gives 1 and goes on; one behind gives -1 and one exactly to the side gives 0, and both stop
  // here.
  if (engine::Dot(toSoldier, input->transform()->forward()) <= 0) return;
  // Set before LookAtTargetIK, which by itself starts a turn only beyond 45 degrees; this way
  // smaller angles are closed too.
  rotateToFaceTarget = true;
  const engine::Vector3 point = tgt->transform()->position() + targetOffset;
  lastKnownPosition = point;
  charStats->lookPosition = point;
  LookAtTargetIK(point);
  ikHandler->overrideLookTarget = tgt->transform();
  ikHandler->OverwriteUpdateIK();
}

// The order matters: a stale target is dropped first, a sleeping body is woken next, and sight and
// stats are stepped before the state acts on them.
void EnemyAI::LessUpdate() {
  // Only player-side soldiers outside sniper levels lose a target here, when it is dead or
  // sightRaycasts fails. An enemy's target is not touched.
  if (!soldier::SniperLevel() && PlayerSoldier && target) {
    if (target->health <= 0 || !sightRaycasts()) target = nullptr;
  }
  if (PistolEnemy && target) SetAnimBool("DisableIK", false);
  if (anim && !anim->enabled()) SetBodyAndAgentEnabled(true);
  if (EnemySightSphere* s = sightSphere.get()) s->Tick();
  charStats->Tick();
  StateStep();
}

// Runs one behaviour per step. The switch has already read aiStates, so a state set by a behaviour
// takes effect at the next step.
void EnemyAI::StateStep() {
  switch (aiStates) {
    case AIstates::patrol:
      alertMultiplier = 1;
      commonBehaviors->PatrolBehaviour();
      TargetAvailable();
      break;
    case AIstates::alert:
      TargetAvailable();
      break;
    case AIstates::chase:
      ChaseStep();
      break;
    case AIstates::hastarget:
      SetPistolMeshEnabled(true);
      attackBehavior->HasTargetBehaviour();
      break;
    case AIstates::deciding:
      attackBehavior->DecideAttackBehaviorByStats();
      break;
    case AIstates::specifiedcover:
      attackBehavior->GoTowards_Specified_Cover();
      break;
    case AIstates::cover:
      attackBehavior->CoverBehavior();
      break;
    case AIstates::attack:
      // Put back on every attack step, since a melee pose may have moved the gun; MP40 soldiers
      // are exempt.
      if (meleeWeaponPos.Gun && !attackBehavior->MP40_Enemy) meleeWeaponPos.Apply(meleeWeaponPos.Default_GunPos);
      if (charStats->hasCover) attackBehavior->AttackFromCover();
      else attackBehavior->AttackBehaviour();
      break;
    case AIstates::moveToPos:
      // Without a point the soldier waits in this state, and MeleeSwitch is not reached either.
      if (!PointOfInterest) break;
      chaseBehavior->GoTowardsPosition(PointOfInterest->transform()->position());
      if (PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies) TargetAvailable();
      MeleeSwitch();
      break;
    case AIstates::Airborne:
      if (!airborneLogic->ReachTarget) SetAnimBool("Airborne", true);
      break;
    case AIstates::jumpingFromTruck: {
      if (engine::Animator* a = anim.get()) a->Play("JumpingFromTruck");
      engine::Transform* look = JumpFromTruckLookPos->transform();
      // Aims at a point 10 units behind the marker: one at the origin facing (0,0,1) gives
      // (0,0,-10), so the soldier faces against the marker's forward direction.
      LookAtTarget(look->position() - 10.0f * look->forward());
      // This state is stepped repeatedly while the jump lasts; the flag keeps the completion call
      // from being queued again at each step.
      if (JumpingFromTruckOnce) {
        Invoke("JumpingFromTruckAnimationComplete", 1);
        JumpingFromTruckOnce = false;
      }
      break;
    }
    case AIstates::meeleAttack:
      MeleeAttackStep();
      break;
    case AIstates::onlymeeleattack:
      OnlyMeleeAttackStep();
      break;
    // These states do nothing here; a dead soldier that is still listed just falls through.
    case AIstates::onAlertBehaviours:
    case AIstates::dead:
    default:
      break;
  }
}

// Enemies are forced to full alert and chase; player-side soldiers take a separate path that
// searches for a target and otherwise follows the player. A dog's attack suspends both.
void EnemyAI::ChaseStep() {
  if (charStats->DogAttacking) return;
  if (PlayerSoldier) {
    TargetAvailable();
    // On a sniper level the soldier moves on to its target state whether or not TargetAvailable
    // found one.
    if (soldier::SniperLevel()) AI_State_HasTarget();
    else if (!target) chaseBehavior->GoTowardsPlayer();
    return;
  }
  // Runs at the first chase step that has a target. Start arms the flag, and clearing it keeps the
  // recorded distance from being overwritten by this soldier on later steps.
  if (OnlyOnce && target) {
    EnemyCanStealth = false;
    if (FPSPlayer* player = FPSPlayer::Instance.get()) {
      distance = engine::Distance(transform()->position(), player->transform()->position());
    }
    OnlyOnce = false;
  }
  // Written at every step, so nothing that lowers these values in between lasts while the chase
  // goes on.
  charStats->alert = true;
  charStats->alertLevel = 100;
  charStats->run = true;
  SetAnimBool("Alert", true);
  TargetAvailable();
  chaseBehavior->ChaseBehaviour();
  // Comes last so that a melee-only soldier ends in onlymeeleattack even if the chase has just
  // chosen another state.
  MeleeSwitch();
}

// From here on StateStep calls OnlyMeleeAttackStep. Without a face animator the soldier stays in
// its present state.
void EnemyAI::MeleeSwitch() {
  if (!MeeleAttack_From_Start || !Enemy_Face_Animator) return;
  SetFaceBool("MeleeAttack", true);
  aiStates = AIstates::onlymeeleattack;
}

// The string must name a method that Invoke can find. The delay argument has no effect: the call
// is always queued with 0.
void EnemyAI::ChangeAIBehaviour(const std::string& behaviour, float /*delay*/) { Invoke(behaviour, 0); }

void EnemyAI::AlertEnemy() { Invoke("AlertMe", 0.2f); }

// Raises only the flag; alertLevel stays as it is, unlike in ChaseStep, which also sets it to 100.
void EnemyAI::AlertMe() { charStats->alert = true; }

// ---- turning about the vertical ----

namespace {

// The direction is level and not normalised; the angle is measured from the soldier's present
// facing.
struct FlatAim {
  engine::Vector3 direction;
  float angle;
};

// Dropping the height keeps the soldier upright. At the origin facing (0,0,1), the point (5,3,0)
// gives direction (5,0,0) and an angle of 90. A point straight above or below leaves almost no
// direction, so the present facing is used and the angle is 0.
FlatAim AimAt(const engine::Transform* t, const engine::Vector3& point) {
  engine::Vector3 dir = point - t->position();
  dir.y = 0;
  if (engine::Magnitude(dir) < 0.00001f) dir = t->forward();
  return {dir, engine::AngleBetween(dir, t->forward())};
}

}  // namespace

void EnemyAI::LookAtTarget(engine::Vector3 position) {
  // The turn factor is 3 times the frame time, so 0.06 for a frame of 0.02 seconds.
  TurnFlatToward(*transform(), position, 3 * engine::Time::deltaTime, targetRot);
}

// Starts turning beyond 45 degrees and goes on until less than 1 remains, so small movements of
// the target don't make the soldier twitch. At 30 degrees it stays put, unless a turn is already
// under way. The flag lives in the soldier, which lets a turn span many steps.
void EnemyAI::TurnWithIK(engine::Vector3 position, bool atOnce) {
  engine::Transform* t = transform();
  const FlatAim aim = AimAt(t, position);
  if (aim.angle > 45) rotateToFaceTarget = true;
  if (rotateToFaceTarget) {
    targetRot = engine::LookRotation(aim.direction);
    t->SetLocalRotation(atOnce ? targetRot
                               : engine::Slerp(t->localRotation(), targetRot, 3 * engine::Time::deltaTime));
    // The angle was measured before this step's rotation, so even an immediate turn from 50
    // degrees clears the flag only at the next call.
    if (aim.angle < 1) rotateToFaceTarget = false;
  }
  // A soldier turning in cover is stepped every cycle so the turn stays smooth.
  if (charStats && charStats->hasCover) JoinEveryCycleList();
}

// Gets the soldier stepped in each BatchStep rather than by turn: with 50 enemies and a budget of
// 5, a turn comes round only once in eleven passes. The lookup keeps the soldier from being
// listed, and so stepped, twice. ClearEnemies empties the list.
void EnemyAI::JoinEveryCycleList() {
  EnemiesManager* manager = enManager.get();
  if (manager && !Listed(manager->overrideUpdateOrder, this)) manager->overrideUpdateOrder.push_back(this);
}

void EnemyAI::LookAtTargetIK(engine::Vector3 position) { TurnWithIK(position, false); }

// Snaps to the new facing in one step, where LookAtTargetIK eases towards it.
void EnemyAI::LookAtTargetFromCoverIK(engine::Vector3 position) { TurnWithIK(position, true); }

// ---- animation events and delayed calls ----

void EnemyAI::JumpingFromTruckAnimationComplete() {
  if (IsDead()) return;  // shot off the truck: the corpse stays where it fell
  charStats->EnableBodyCollidersIfAny();
  auto* agent = GetComponent<engine::NavMeshAgent>();
  // The agent is off while the position is written directly, and comes back on at the landing
  // point.
  if (agent) agent->SetEnabled(false);
  // The truck being unloaded names the landing point: the first of its spawn points.
  if (InstantiatingEnemies* spawner = InstantiatingEnemies::Instance.get()) {
    if (TruckEnemyInstantiation* truck = spawner->truckEnemyInstantiation.get()) {
      const auto& points = truck->enemiesInstantiation.PositionsOfInstantiation;
      // Without a usable spawn point the soldier stays where the jump left it, and the rest still
      // runs.
      if (!points.empty()) {
        if (engine::GameObject* landing = points.front().get()) transform()->SetPosition(landing->transform()->position());
      }
    }
  }
  if (agent) agent->SetEnabled(true);
  // Only chase is singled out; any other value leads to moveToPos. In the chase case this method
  // leaves aiStates alone, and the queued call makes the change.
  if (AfterJumpFromTruckStateName == AIstates::chase) {
    Invoke("AI_State_Chase", 0);
    charStats->alert = true;
    charStats->alertLevel = 100;
    charStats->run = true;
    SetAnimBool("Alert", true);
  } else {
    aiStates = AIstates::moveToPos;
  }
}

// Queued by Start, which has already checked the pistol flags. Only the renderer goes off; the
// weapon object stays active.
void EnemyAI::DeativeWeaponMesh() {
  AI::weaponmanager* wm = Weaponmanager.get();
  if (!wm || wm->Weapons.empty()) return;
  engine::GameObject* model = wm->Weapons[0].weaponModel.get();
  if (!model) return;
  if (auto* mesh = model->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

// The records the soldier carries.
KESTREL_RECORD(Pos) {
  t.Field("Positin", &Pos::Positin);
  t.Field("Rotatin", &Pos::Rotatin);
  t.Field("Scle", &Pos::Scle);
}

KESTREL_RECORD(MeleeWeaponPos) {
  t.Field("Gun", &MeleeWeaponPos::Gun);
  t.Field("Default_GunPos", &MeleeWeaponPos::Default_GunPos);
  t.Field("MeleeRun_GunPos", &MeleeWeaponPos::MeleeRun_GunPos);
  t.Field("MeleeAttack_GunPos", &MeleeWeaponPos::MeleeAttack_GunPos);
  t.Field("Reloading_GunPos", &MeleeWeaponPos::Reloading_GunPos);
}

using EnemyAI_EnemiesInstantiation = EnemyAI::EnemiesInstantiation;
// The alias gives the nested type a plain name for the macro, while the registered name keeps the
// dotted form.
KESTREL_DESCRIBE_NAMED(EnemyAI_EnemiesInstantiation, "EnemyAI.EnemiesInstantiation", "") {
  t.Field("InstantiateEnemy", &EnemyAI_EnemiesInstantiation::InstantiateEnemy);
  t.Field("PositionsOfInstantiation", &EnemyAI_EnemiesInstantiation::PositionsOfInstantiation);
  t.Field("DelayBetweenInstantation", &EnemyAI_EnemiesInstantiation::DelayBetweenInstantation);
  t.Field("Truck", &EnemyAI_EnemiesInstantiation::Truck);
}

KESTREL_COMPONENT(EnemyAI, Behaviour) {
  t.Field("GermanSoldier", &EnemyAI::GermanSoldier);
  t.Field("JapaneseSoldier", &EnemyAI::JapaneseSoldier);
  t.Field("GermanGun", &EnemyAI::GermanGun);
  t.Field("JapaneseGun", &EnemyAI::JapaneseGun);
  t.Field("Enemy_Face_Animator", &EnemyAI::Enemy_Face_Animator);
  t.Field("JapaneseEnemy_Face_Animator", &EnemyAI::JapaneseEnemy_Face_Animator);
  t.Field("SlowMoo", &EnemyAI::SlowMoo);
  t.Field("SlowMooSequence2", &EnemyAI::SlowMooSequence2);
  t.Field("GunInteriorShow", &EnemyAI::GunInteriorShow);
  t.Field("Crouch_whenSeesPlayer", &EnemyAI::Crouch_whenSeesPlayer);
  // Per soldier, unlike the manager's static RunUpdate, which holds back a whole list for one
  // pass.
  t.Field("RunUpdate", &EnemyAI::RunUpdate);
  t.Field("target", &EnemyAI::target);
  t.Field("PistolEnemy", &EnemyAI::PistolEnemy);
  t.Field("DeativePistolAtStart", &EnemyAI::DeativePistolAtStart);
  t.Field("goToPos", &EnemyAI::goToPos);
  t.Field("lastKnownPosition", &EnemyAI::lastKnownPosition);
  t.Field("pointOfInterest", &EnemyAI::pointOfInterest);
  t.Field("alertTimer", &EnemyAI::alertTimer);
  t.Field("alertTimerIncrement", &EnemyAI::alertTimerIncrement);
  t.Field("alertMultiplier", &EnemyAI::alertMultiplier);
  t.Field("onPatrol", &EnemyAI::onPatrol);
  t.Field("canChase", &EnemyAI::canChase);
  t.Field("AlliesNear", &EnemyAI::AlliesNear);
  t.Field("updateAllies", &EnemyAI::updateAllies);
  t.Field("WeaponPickup", &EnemyAI::WeaponPickup);
  t.Field("aiStates", &EnemyAI::aiStates);
  t.Field("PlayerSoldier", &EnemyAI::PlayerSoldier);
  t.Field("AlarmEnemies", &EnemyAI::AlarmEnemies);
  t.Field("TargetOtherthenPlayer", &EnemyAI::TargetOtherthenPlayer);
  t.Field("DetectFriendlyPlayer", &EnemyAI::DetectFriendlyPlayer);
  t.Field("SlowMooPos", &EnemyAI::SlowMooPos);
  t.Field("enemiesInstantiation", &EnemyAI::enemiesInstantiation);
  t.Field("PointOfInterest", &EnemyAI::PointOfInterest);
  t.Field("PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies", &EnemyAI::PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies);
  t.Field("plControl", &EnemyAI::plControl);
  t.Field("charStats", &EnemyAI::charStats);
  t.Field("enManager", &EnemyAI::enManager);
  t.Field("commonBehaviors", &EnemyAI::commonBehaviors);
  t.Field("chaseBehavior", &EnemyAI::chaseBehavior);
  t.Field("attackBehavior", &EnemyAI::attackBehavior);
  t.Field("alliesBehavior", &EnemyAI::alliesBehavior);
  t.Field("sightSphere", &EnemyAI::sightSphere);
  t.Field("ikHandler", &EnemyAI::ikHandler);
  t.Field("excludeLayers", &EnemyAI::excludeLayers);
  t.Field("Weaponmanager", &EnemyAI::Weaponmanager);
  t.Field("incover", &EnemyAI::incover);
  t.Field("OnlyOnce", &EnemyAI::OnlyOnce);
  t.Field("EnemyCanStealth", &EnemyAI::EnemyCanStealth);
  t.Field("Head", &EnemyAI::Head);
  t.Field("AfterDeadCollider", &EnemyAI::AfterDeadCollider);
  t.Field("Once", &EnemyAI::Once);
  t.Field("anim", &EnemyAI::anim);
  t.Field("airborneLogic", &EnemyAI::airborneLogic);
  t.Field("meleeWeaponPos", &EnemyAI::meleeWeaponPos);
  t.Field("meleeWeaponPos_Japanese", &EnemyAI::meleeWeaponPos_Japanese);
  t.Field("JumpFromTruckLookPos", &EnemyAI::JumpFromTruckLookPos);
  // JumpingFromTruckAnimationComplete reads this after the landing.
  t.Field("AfterJumpFromTruckStateName", &EnemyAI::AfterJumpFromTruckStateName);
  t.Field("MeeleAttack_From_Start", &EnemyAI::MeeleAttack_From_Start);
  t.Field("MeeleAttack_When_Reload", &EnemyAI::MeeleAttack_When_Reload);
  // Not the static distance, which has no entry here; Distance2 below is the one Tick refreshes.
  t.Field("Distance", &EnemyAI::Distance);
  t.Field("JumpingFromTruckOnce", &EnemyAI::JumpingFromTruckOnce);
  t.Field("OnlyOnceMeleeAaaSound", &EnemyAI::OnlyOnceMeleeAaaSound);
  t.Field("OnlyOnceMeleeAttackStartSound", &EnemyAI::OnlyOnceMeleeAttackStartSound);
  t.Field("Kar98_Knife", &EnemyAI::Kar98_Knife);
  t.Field("rotate_kar98", &EnemyAI::rotate_kar98);
  t.Field("start", &EnemyAI::start);
  t.Field("end", &EnemyAI::end);
  t.Field("ActiveDiyingEnemy", &EnemyAI::ActiveDiyingEnemy);
  t.Field("Distance2", &EnemyAI::Distance2);
  t.Field("OnlyOnceChase", &EnemyAI::OnlyOnceChase);
  t.Field("targetRot", &EnemyAI::targetRot);
  t.Field("rotateToFaceTarget", &EnemyAI::rotateToFaceTarget);
  // Start overwrites both offsets, so values given to them before that do not last.
  t.Field("raycastStartOffset", &EnemyAI::raycastStartOffset);
  t.Field("targetOffset", &EnemyAI::targetOffset);
  // Invoke is given names as strings, among them AlertMe, DeativeWeaponMesh, AI_State_Chase and
  // JumpingFromTruckAnimationComplete. When renaming a method, change its entry here and those
  // strings together.
  t.Method("Tick", &EnemyAI::Tick);
  t.Method("LessUpdate", &EnemyAI::LessUpdate);
  t.Method("AI_State_Normal", &EnemyAI::AI_State_Normal);
  t.Method("AI_Running_To_Pos", &EnemyAI::AI_Running_To_Pos);
  t.Method("AI_State_Chase", &EnemyAI::AI_State_Chase);
  t.Method("AI_State_Search", &EnemyAI::AI_State_Search);
  t.Method("AI_State_HasTarget", &EnemyAI::AI_State_HasTarget);
  t.Method("AI_State_DecideByStats", &EnemyAI::AI_State_DecideByStats);
  t.Method("AI_State_Attack", &EnemyAI::AI_State_Attack);
  t.Method("AI_State_Cover", &EnemyAI::AI_State_Cover);
  t.Method("AI_State_OnAlert_RunListOfBehaviours", &EnemyAI::AI_State_OnAlert_RunListOfBehaviours);
  t.Method("ChangeAIBehaviour", &EnemyAI::ChangeAIBehaviour);
  t.Method("AlertEnemy", &EnemyAI::AlertEnemy);
  t.Method("AlertMe", &EnemyAI::AlertMe);
  t.Method("TargetAvailable", &EnemyAI::TargetAvailable);
  t.Method("JumpingFromTruckAnimationComplete", &EnemyAI::JumpingFromTruckAnimationComplete);
  t.Method("DeativeWeaponMesh", &EnemyAI::DeativeWeaponMesh);
  t.Method("TrueAgainMelee", &EnemyAI::TrueAgainMelee);
  t.Method("MeeleHitKar98FromAnimation", &EnemyAI::MeeleHitKar98FromAnimation);
  t.Method("MeeleHitFromAnimation", &EnemyAI::MeeleHitFromAnimation);
  t.Method("MeeleHitFromAnimation2", &EnemyAI::MeeleHitFromAnimation2);
  t.Method("HittingMeleeMp40Face1", &EnemyAI::HittingMeleeMp40Face1);
  t.Method("HittingMeleeMp40Face2", &EnemyAI::HittingMeleeMp40Face2);
  t.Method("HittingMeleeFace2", &EnemyAI::HittingMeleeFace2);
}

}  // namespace game
