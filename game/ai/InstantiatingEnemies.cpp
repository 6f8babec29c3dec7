/*
 * Creates enemy soldiers from three kinds of source: another enemy's list, a collision volume and
 * a truck. The source puts itself in EnemyRef, colEnemyInstantiation or truckEnemyInstantiation
 * and then calls the matching function, which starts a coroutine. The coroutine copies the
 * source's list, makes one soldier per position with a delay between them, and finally clears the
 * source field if it still names the same source. EnemyObj holds the soldier being worked on and
 * is shared by all three coroutines.
 */
#include "game/ai/InstantiatingEnemies.h"

#include <exception>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/packages/spline/SplineFollower.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CollissionEnemyInstantiation.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/player/InputControl.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace game {

engine::Ref<InstantiatingEnemies> InstantiatingEnemies::Instance;

KESTREL_STATICS(InstantiatingEnemies) {
  InstantiatingEnemies::Instance = nullptr;
}

namespace {

using AIstates = EnemyAI::AIstates;
using Slots = CollissionEnemyInstantiation::EnemiesInstantiation2;

constexpr double kTruckPathStart = 0.06;
const engine::Vector3 kHudOffset{0, 2.899f, 0};

// For components the setup cannot do without. Optional ones, such as the animator in SetAlertBool,
// are tested with an if instead.
template <class T>
T& Need(T* component) {
  return *engine::Ref<T>(component);
}

// The player's character record: the one on the input component's object.
CharacterStats* PlayerRecord() { return InputControl::Instance->GetComponent<CharacterStats>(); }

// Third child of the first child; null when the soldier's model has no separate body mesh.
engine::GameObject* BodyMesh(engine::GameObject* soldier) {
  engine::Transform* root = soldier->transform();
  if (root->childCount() < 1) return nullptr;
  engine::Transform* model = root->GetChild(0);
  return model->childCount() > 2 ? model->GetChild(2)->gameObject() : nullptr;
}

void SetAlertBool(engine::GameObject* soldier) {
  if (engine::Animator* animator = soldier->GetComponent<engine::Animator>()) animator->SetBool("Alert", true);
}

// Alerted, running, after the player.
void ChasePlayer(engine::GameObject* soldier, EnemyAI& ai, bool changeBehaviour) {
  // Pass false for changeBehaviour when the caller picks the soldier's state itself, as the cover
  // case does; the soldier is then alerted and running but gets no chase order here.
  CharacterStats& stats = Need(soldier->GetComponent<CharacterStats>());
  ai.target = PlayerRecord();
  if (changeBehaviour) ai.ChangeAIBehaviour("AI_State_Chase", 0);
  stats.alert = true;
  stats.alertLevel = 100;
  stats.run = true;
  SetAlertBool(soldier);
}

// An empty list means that the volume does not use the setting. A list that is used needs an entry
// for every position: with 4 positions and 2 entries, at(2) throws and the rest of that soldier's
// setup is skipped.
template <class V>
bool Used(const std::vector<V>& slots) {
  return !slots.empty();
}

// A volume slot's settings on its freshly made soldier.
void SetUpVolumeSlot(engine::GameObject* soldier, const Slots& list, std::size_t i, bool paratrooper) {
  // The order of the steps matters, since later ones override earlier ones: a melee start replaces
  // the state, target and crouch setting chosen before it. Unlike the other lists, PointOfInterest
  // may be shorter than the positions; a missing entry counts as no point.
  EnemyAI& ai = Need(soldier->GetComponent<EnemyAI>());
  CharacterStats& stats = Need(soldier->GetComponent<CharacterStats>());
  AttackBehavior* attack = soldier->GetComponent<AttackBehavior>();

  if (Used(list.SlowMooEnable)) {
    ai.SlowMoo = list.SlowMooEnable.at(i);
    if (Used(list.GunInteriorSlowMoo)) {
      ai.GunInteriorShow = list.GunInteriorSlowMoo.at(i);
      // The flag is static, so it reaches beyond this volume: a later one that uses SlowMooEnable
      // but has no gun interior list of its own then gets GunInteriorShow set to true.
      CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = true;
    } else if (CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority) {
      ai.GunInteriorShow = true;
    }
  } else {
    ai.SlowMoo = false;
  }

  ai.Crouch_whenSeesPlayer = Used(list.CanCrouch) && list.CanCrouch.at(i);
  if (Used(list.FullyAutomaticRifle) && attack && attack->MP40_Enemy) {
    attack->FullyAutomaticRifle = list.FullyAutomaticRifle.at(i);
  }

  engine::GameObject* poi = i < list.PointOfInterest.size() ? list.PointOfInterest[i].PointOfInterest.get() : nullptr;
  if (!poi) {
    // A paratrooper without a point of interest gets no chase order here, as it still has its
    // descent ahead.
    if (!paratrooper) ChasePlayer(soldier, ai, true);
  } else if (CoverPosition* cover = poi->GetComponent<CoverPosition>()) {
    ai.PointOfInterest = poi;
    engine::Transform* marker = cover->transform();
    const engine::Vector3 player = InputControl::Instance->transform()->position();
    // The sign of the dot product tells the side. With the marker at the origin facing +z, a
    // player at (2, 0, -5) gives -5, so the back positions are used; exactly 0 counts as the
    // front.
    const bool playerBehind = engine::Dot(player - marker->position(), marker->forward()) < 0;
    std::vector<CoverBase>& side = playerBehind ? cover->BackPositions : cover->FrontPositions;
    // Just the first spot of the chosen side is considered. The pointer leads into the marker's
    // own list, not a copy, so the soldier and the marker share the spot's state.
    CoverBase* spot = side.empty() || side.front().occupied ? nullptr : &side.front();
    ChasePlayer(soldier, ai, false);
    // With no free spot the soldier's cover step sends it after the player instead.
    Need(attack).currentCoverPosition = spot;
    attack->findCoverPositions = true;
    // Set after ChasePlayer, which has already given the soldier its target and alert.
    ai.aiStates = AIstates::specifiedcover;
  } else {
    // A plain point of interest leaves the soldier unalerted and without a target from here; it
    // just walks there, and the flag from the list goes along with it.
    ai.PointOfInterest = poi;
    ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = list.PointOfInterest[i].EnemyCanBeAlertingOrSeePlayer;
    ai.aiStates = AIstates::moveToPos;
  }

  // Comes after the point of interest because it has to win: the soldier attacks hand to hand from
  // the start, with its sight sphere off and the player already set as target.
  if (Used(list.MeleeAttackOnStart)) {
    ai.MeeleAttack_From_Start = list.MeleeAttackOnStart.at(i);
    if (ai.MeeleAttack_From_Start) {
      stats.MeleeAttack = true;
      Need(soldier->GetComponentInChildren<EnemySightSphere>()).SetEnabled(false);
      ai.target = PlayerRecord();
      Need(ai.Enemy_Face_Animator.get()).SetBool("MeleeAttack", true);
      ai.aiStates = AIstates::onlymeeleattack;
      ai.Crouch_whenSeesPlayer = false;
    }
  }
  if (Used(list.MeeleAttackWhenReload)) ai.MeeleAttack_When_Reload = list.MeeleAttackWhenReload.at(i);
}

// Switches the body and head capsules together. Either may be missing, and the other is still
// switched.
void SetCapsules(engine::GameObject* soldier, bool on) {
  if (auto* body = soldier->GetComponent<engine::CapsuleCollider>()) body->SetEnabled(on);
  EnemyAI* ai = soldier->GetComponent<EnemyAI>();
  engine::GameObject* head = ai ? ai->Head.get() : nullptr;
  if (auto* capsule = head ? head->GetComponent<engine::CapsuleCollider>() : nullptr) capsule->SetEnabled(on);
}

}  // namespace

void InstantiatingEnemies::Awake() { Instance = this; }

// Called on an inactive object, it stops a running sequence instead of starting one. The coroutine
// is found by its registered name.
void InstantiatingEnemies::InstantiateEnemiesFunc() {
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "InstantiateEnemiesFunc", [this] {
    if (gameObject()->activeInHierarchy()) StartCoroutine("Instantiating");
    else StopCoroutine("Instantiating");
  });
}

void InstantiatingEnemies::ColInstantiateEnemiesFunc() {
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "ColInstantiateEnemiesFunc", [this] {
    StartCoroutine("ColInstantiating");
  });
}

void InstantiatingEnemies::TruckInstantiateEnemiesFunc() {
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "TruckInstantiateEnemiesFunc", [this] {
    StartCoroutine("TruckInstantiating");
  });
}

// Invoked 0.1 s after a truck rider is switched on, while TruckInstantiating is in its one second
// wait and still keeps that rider in EnemyObj. A rider destroyed by then is skipped.
void InstantiatingEnemies::EnableSoldierMesh() {
  engine::GameObject* soldier = EnemyObj.get();
  if (!soldier) return;
  if (engine::GameObject* mesh = BodyMesh(soldier)) mesh->SetActive(true);
}

engine::Sequence InstantiatingEnemies::Instantiating() {
  const engine::Ref<EnemyAI> caller = EnemyRef;
  if (!caller) co_return;
  // A copy, because the caller may die or change its list during the waits between soldiers.
  const EnemyAI::EnemiesInstantiation list = caller->enemiesInstantiation;
  for (const engine::Ref<engine::GameObject>& point : list.PositionsOfInstantiation) {
    EnemiesManager::RunUpdate = false;
    if (InstantiateEnemyObj && point) {
      EnemyObj = engine::Instantiate(InstantiateEnemyObj.get(), point->transform()->position(), engine::kIdentity);
      EnemyAI& ai = Need(EnemyObj->GetComponent<EnemyAI>());
      ai.SlowMoo = false;
      ChasePlayer(EnemyObj.get(), ai, true);
    }
    // The wait follows each position, even an empty one. Three positions and a delay of 2 s give
    // soldiers at 0, 2 and 4 s, and the sequence ends at 6 s.
    co_await engine::Wait(list.DelayBetweenInstantation);
    EnemyObj = nullptr;
  }
  // Another enemy may have put itself in EnemyRef during the waits; its request must not be wiped.
  if (EnemyRef == caller.get()) EnemyRef = nullptr;
}

// Does nothing for a volume whose InstantiateEnemy is off. InstantiateEnemyObj must be set even
// for a volume that sends just paratroopers, since the test before each slot asks for it.
engine::Sequence InstantiatingEnemies::ColInstantiating() {
  const engine::Ref<CollissionEnemyInstantiation> volume = colEnemyInstantiation;
  if (!volume || !volume->enemiesInstantiation.InstantiateEnemy) co_return;
  const Slots list = volume->enemiesInstantiation;
  for (std::size_t i = 0; i < list.PositionsOfInstantiation.size(); ++i) {
    EnemiesManager::RunUpdate = false;
    engine::GameObject* point = list.PositionsOfInstantiation[i].get();
    if (InstantiateEnemyObj && point) {
      static engine::LogRateLimit failures;
      // Guards one slot at a time, so a bad entry costs that soldier's setup and not the rest of
      // the wave. The wait stays outside, which keeps the timing the same after a failure.
      engine::Guarded(failures, this, "ColInstantiating", [&] {
        if (engine::GameObject* truck = list.Truck_with_Enemies.get()) truck->SetActive(true);
        engine::Transform* at = point->transform();
        // A landing object in the slot makes the soldier a paratrooper: it starts at the slot's
        // position and has the landing object as its target. The list may be shorter than the
        // positions.
        engine::GameObject* landing = i < list.AirborneEnemy.size() ? list.AirborneEnemy[i].get() : nullptr;
        if (landing) {
          EnemyObj = engine::Instantiate(&*InstantiateAirborneEnemyObj, at->position(), at->rotation());
          Need(EnemyObj->GetComponent<CharacterStats>()).airborne = true;
          AirborneLogic& descent = Need(EnemyObj->GetComponent<AirborneLogic>());
          descent.current = at;
          descent.target = landing->transform();
          // A speed of 0 means not set and keeps the template's own.
          if (list.ParatroperSpeed != 0) descent.moveSpeed = list.ParatroperSpeed;
        } else {
          EnemyObj = engine::Instantiate(InstantiateEnemyObj.get(), at->position(), at->rotation());
        }
        SetUpVolumeSlot(EnemyObj.get(), list, i, landing != nullptr);
      });
    }
    co_await engine::Wait(list.DelayBetweenInstantation);
    EnemyObj = nullptr;
  }
  if (colEnemyInstantiation == volume.get()) colEnemyInstantiation = nullptr;
}

// Each rider is built inactive, switched on at the end of the frame, shown 0.1 s later and taken
// off the path after 1 s. With a delay of 2 s, riders therefore follow each other about 3 s apart.
engine::Sequence InstantiatingEnemies::TruckInstantiating() {
  const engine::Ref<TruckEnemyInstantiation> truck = truckEnemyInstantiation;
  if (!truck) co_return;
  const TruckEnemyInstantiation::EnemiesInstantiation list = truck->enemiesInstantiation;
  for (std::size_t i = 0; i < list.PositionsOfInstantiation.size(); ++i) {
    EnemiesManager::RunUpdate = false;
    engine::GameObject* point = list.PositionsOfInstantiation[i].get();
    // Unlike in the other two sequences, an empty position is skipped without its wait.
    if (!InstantiateTruckEnemyObj || !point) continue;

    // Held locally, because EnemyObj can be changed by another sequence during the waits below.
    const engine::Ref<engine::GameObject> soldier =
        engine::Instantiate(InstantiateTruckEnemyObj.get(), point->transform()->position(), engine::kIdentity);
    EnemyObj = soldier;
    Need(soldier->GetComponent<CharacterStats>()).EnableBodyColliderAfterSomeSec();
    EnemyAI& ai = Need(soldier->GetComponent<EnemyAI>());
    ai.JumpFromTruckLookPos = truck->gameObject();
    soldier->SetActive(false);
    // Hidden separately from the soldier, so that it stays out of sight when the soldier is
    // switched on, until EnableSoldierMesh shows it.
    if (engine::GameObject* mesh = BodyMesh(soldier.get())) mesh->SetActive(false);
    SetCapsules(soldier.get(), false);
    auto* follower = soldier->AddComponent<engine::spline::SplineFollower>();
    follower->spline = list.splinePath;
    follower->directionInterpolation = true;
    follower->SetPositionFollow(true, false, true);
    // All rotation flags are off: the path moves the soldier but does not turn it.
    follower->SetRotationFollow(false, false, false);
    follower->SetPercent(kTruckPathStart);
    ai.aiStates = AIstates::jumpingFromTruck;
    ai.SlowMoo = false;
    co_await engine::EndOfFrame();

    // The soldier may have been destroyed before the frame ended.
    if (soldier) {
      try {
        soldier->SetActive(true);
        Invoke("EnableSoldierMesh", 0.1f);
        co_await engine::Wait(1);
        // The path lets go before the capsules come back, so the soldier is solid only once it is
        // off the path.
        Need(soldier->GetComponent<engine::spline::SplineFollower>()).follow = false;
        SetCapsules(soldier.get(), true);
        EnemyAI& rider = Need(soldier->GetComponent<EnemyAI>());
        engine::GameObject* poi = i < list.PointOfInterest.size() ? list.PointOfInterest[i].PointOfInterest.get() : nullptr;
        // Chooses the state that follows the jump, not the current one, which stays
        // jumpingFromTruck. Without a point of interest the rider chases the player and needs its
        // target set now.
        if (poi) {
          rider.PointOfInterest = poi;
          rider.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = list.PointOfInterest[i].EnemyCanBeAlertingOrSeePlayer;
          rider.AfterJumpFromTruckStateName = AIstates::moveToPos;
        } else {
          rider.target = PlayerRecord();
          rider.AfterJumpFromTruckStateName = AIstates::chase;
        }
        if (list.HUD_Enable) {
          engine::GameObject* hud = engine::Instantiate(&*list.SimpleEnemyHUD);
          hud->transform()->SetParent(soldier->transform(), false);
          // The offset is relative to the soldier, so it is set after the HUD has become its
          // child.
          hud->transform()->SetLocalPosition(kHudOffset);
          Need(soldier->GetComponent<CharacterStats>()).HUD = hud;
          hud->SetActive(true);
        }
      } catch (...) {
        // The waits inside keep this out of a guarded call; the rider is skipped, the list goes on.
        static engine::LogRateLimit failures;
        engine::ReportGuardedFailure(failures, this, "TruckInstantiating", std::current_exception());
      }
    }

    co_await engine::Wait(list.DelayBetweenInstantation);
    // Switched on after the delay that follows a rider, so with a delay of 2 s it comes about 3 s
    // after the first one was made.
    if (engine::GameObject* speak = list.PlayerSpeak.get()) speak->SetActive(true);
    EnemyObj = nullptr;
  }
  if (truckEnemyInstantiation == truck.get()) truckEnemyInstantiation = nullptr;
}

// StartCoroutine and Invoke look up the three sequences and EnableSoldierMesh by these names, so
// the strings in those calls must match.
KESTREL_COMPONENT(InstantiatingEnemies, Behaviour) {
  using S = InstantiatingEnemies;
  t.Field("InstantiateEnemyObj", &S::InstantiateEnemyObj);
  t.Field("InstantiateAirborneEnemyObj", &S::InstantiateAirborneEnemyObj);
  t.Field("InstantiateTruckEnemyObj", &S::InstantiateTruckEnemyObj);
  t.Field("EnemyRef", &S::EnemyRef);
  t.Field("colEnemyInstantiation", &S::colEnemyInstantiation);
  t.Field("truckEnemyInstantiation", &S::truckEnemyInstantiation);
  t.Field("enemiesInstantiation", &S::enemiesInstantiation);
  t.Field("EnemyObj", &S::EnemyObj);
  t.Method("InstantiateEnemiesFunc", &S::InstantiateEnemiesFunc);
  t.Method("ColInstantiateEnemiesFunc", &S::ColInstantiateEnemiesFunc);
  t.Method("TruckInstantiateEnemiesFunc", &S::TruckInstantiateEnemiesFunc);
  t.Method("EnableSoldierMesh", &S::EnableSoldierMesh);
  t.Method("Instantiating", &S::Instantiating);
  t.Method("ColInstantiating", &S::ColInstantiating);
  t.Method("TruckInstantiating", &S::TruckInstantiating);
}

}  // namespace game
