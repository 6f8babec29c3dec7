/*
 * Keeps the level's lists of soldiers and bullet trails and steps them through a chain of
 * coroutines. A SteppingCycle picks the next few enemies in turn, steps the allies and some
 * trails, then lets BatchStep run the picked enemies and waits for it before starting its
 * successor. The indices into AllEnemies and BulletTrails persist between cycles, so the next one
 * carries on where the last stopped. FreezeEnemies breaks the chain and halts animators and
 * agents; UnFreezeEnemies sets them going again and starts a new chain.
 */
#include "game/ai/EnemiesManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/LineFade.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/player/FPSPlayer.h"

namespace game {

engine::Ref<EnemiesManager> EnemiesManager::Instance;
engine::Ref<EnemiesManager> EnemiesManager::instance;
bool EnemiesManager::EnemyCanShoot = true;
bool EnemiesManager::RunUpdate = true;

// These repeat the initial values above, so a changed default has to be changed in both places.
KESTREL_STATICS(EnemiesManager) {
  EnemiesManager::Instance = nullptr;
  EnemiesManager::instance = nullptr;
  EnemiesManager::EnemyCanShoot = true;
  EnemiesManager::RunUpdate = true;
}

namespace {

using SoldierList = std::vector<engine::Ref<EnemyAI>>;

bool Contains(const SoldierList& list, const EnemyAI* soldier) {
  return std::any_of(list.begin(), list.end(), [soldier](const engine::Ref<EnemyAI>& r) { return r == soldier; });
}

// One soldier's failure must not end the stepping of all the others.
void TickSoldier(EnemyAI* soldier) {
  // Only exceptions derived from std::exception stop here; others leave the pass.
  try {
    soldier->Tick();
  } catch (const std::exception& e) {
    engine::Log::Error("EnemiesManager: the step of \"" + soldier->GetName() + "\" failed: " + e.what());
  }
}

bool Alive(const EnemyAI& soldier) { return soldier.charStats->health > 0; }

// Resumes when the routine has ended, in the same pass (a plain wait would resume a frame late).
engine::Sequence AwaitRoutine(engine::CoroutineHandle routine) { co_await engine::WaitFor(std::move(routine)); }

}  // namespace

// Works on instance because Instance stays unset until Start has run: a soldier that starts
// earlier would find none there and make a second manager.
EnemiesManager* EnemiesManager::GetInstance() {
  if (instance) return instance.get();
  auto* manager = engine::GameObject::Create("Enemy Manager")->AddComponent<EnemiesManager>();
  instance = manager;
  return manager;
}

void EnemiesManager::Awake() { instance = this; }

void EnemiesManager::Start() {
  Instance = this;
  RunUpdate = true;
  // A manager made on demand has no voice channel of its own.
  enemyVoiceManager = GetComponent<EnemyVoiceManager>();
  if (enemyVoiceManager) enemyVoiceManager->Init();
  EnemyCanShoot = true;
  // On an inactive object no chain starts here; UnFreezeEnemies can start one once the object is
  // active.
  if (gameObject()->activeInHierarchy()) steppingRoutine = StartCoroutine(SteppingCycle());
}

engine::Sequence EnemiesManager::SteppingCycle() {
  toTick.clear();
  // With 12 soldiers and a budget of 5 the passes take 5, 5 and 2: the third meets the end at
  // index 12, sets it back to 0 and stops short instead of wrapping round.
  for (int taken = 0; taken < enemyBudget; ++taken) {
    if (enemyIndex >= static_cast<int>(AllEnemies.size())) {
      enemyIndex = 0;
      break;
    }
    // With neither kind of player present the index still moves on, but no enemy is taken.
    const bool someoneToFight = FPSPlayer::Instance || MachineGunner_EnemiesManager::Instance;
    if (someoneToFight && AllEnemies[static_cast<std::size_t>(enemyIndex)]) {
      toTick.push_back(AllEnemies[static_cast<std::size_t>(enemyIndex)]);
    }
    ++enemyIndex;
  }
  // Allies are outside the budget and are stepped even while Paused, which only BatchStep looks
  // at.
  for (std::size_t i = 0; i < Allies.size(); ++i) {
    if (EnemyAI* ally = Allies[i].get()) TickSoldier(ally);
  }
  // Same turn-taking as for the enemies: 6 trails with a budget of 4 are stepped as 4, then 2.
  for (int ticked = 0; ticked < BulletTrailsBudget; ++ticked) {
    if (BulletTrailsIndex >= static_cast<int>(BulletTrails.size())) {
      BulletTrailsIndex = 0;
      break;
    }
    if (Tracerline::LineFade* trail = BulletTrails[static_cast<std::size_t>(BulletTrailsIndex)].get()) trail->Tick();
    ++BulletTrailsIndex;
  }
  batchRoutine = StartCoroutine(BatchStep());
  co_await AwaitRoutine(batchRoutine);
  // A freeze during this cycle's ticks ends the chain here.
  if (EnemyFreezesOrNot || !gameObject()->activeInHierarchy()) co_return;
  steppingRoutine = StartCoroutine(SteppingCycle());
}

engine::Sequence EnemiesManager::BatchStep() {
  if (!Paused) {
    for (std::size_t i = 0; i < toTick.size(); ++i) {
      if (EnemyAI* soldier = toTick[i].get()) TickSoldier(soldier);
    }
  }
  if (RunUpdate) {
    if (!Paused) {
      // The loop goes by index because a soldier's Tick can append to this very list through
      // JoinEveryCycleList, which could invalidate iterators.
      for (std::size_t i = 0; i < overrideUpdateOrder.size(); ++i) {
        EnemyAI* soldier = overrideUpdateOrder[i].get();
        // Skips a soldier already picked for this pass, who would otherwise be stepped twice.
        if (soldier && !Contains(toTick, soldier)) TickSoldier(soldier);
      }
    }
  } else {
    // A false RunUpdate holds back the extra soldiers for a single pass and then resets itself;
    // the picked ones have been stepped anyway.
    RunUpdate = true;
  }
  // This wait spaces the passes. SteppingCycle awaits this routine before it starts its successor,
  // so without the wait the chain would restart within the same frame without end.
  co_await engine::NextFrame();
}

void EnemiesManager::FreezeEnemies() {
  EnemyFreezesOrNot = true;
  if (gameObject()->activeInHierarchy()) {
    StopCoroutine(steppingRoutine);
    StopCoroutine(batchRoutine);
  }
  // The try surrounds both lists, so an exception ends the freezing for the soldiers not yet
  // reached.
  try {
    for (const SoldierList* list : {&AllEnemies, &Allies}) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        EnemyAI* soldier = (*list)[i].get();
        if (!soldier || !Alive(*soldier)) continue;
        // Parachutists keep falling, and so do soldiers running to their mark.
        if (soldier->aiStates == EnemyAI::AIstates::Airborne || soldier->aiStates == EnemyAI::AIstates::moveToPos) {
          continue;
        }
        if (soldier->JumpFromTruckLookPos) continue;  // riding a truck
        soldier->anim->speed = 0;
        if (auto* agent = soldier->GetComponent<engine::NavMeshAgent>()) {
          // The stop flag is touched only while the agent stands on the mesh; the agent is
          // switched off either way.
          if (agent->isOnNavMesh()) agent->SetIsStopped(true);
          agent->SetEnabled(false);
        }
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EnemiesManager.FreezeEnemies stopped: ") + e.what());
  }
}

void EnemiesManager::UnFreezeEnemies() {
  EnemyFreezesOrNot = false;
  for (const SoldierList* list : {&AllEnemies, &Allies}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      EnemyAI* soldier = (*list)[i].get();
      if (!soldier) continue;
      // A soldier that fails is left as it is; the others still resume.
      try {
        // Freezing passed over the dead, so they are left alone here too.
        if (!Alive(*soldier)) continue;
        // This is the soldier's own flag, which makes EnemyAI::Tick return at once while false,
        // not the manager's static of the same name.
        soldier->RunUpdate = true;
        soldier->anim->speed = 1;
        if (auto* agent = soldier->GetComponent<engine::NavMeshAgent>()) {
          if (agent->isOnNavMesh()) agent->SetIsStopped(false);
          agent->SetEnabled(true);
        }
      } catch (const std::exception& e) {
        engine::Log::Error("EnemiesManager.UnFreezeEnemies: \"" + soldier->GetName() + "\": " + e.what());
      }
    }
  }
  // One chain only, however often a resume comes.
  StopCoroutine(steppingRoutine);
  StopCoroutine(batchRoutine);
  if (gameObject()->activeInHierarchy()) steppingRoutine = StartCoroutine(SteppingCycle());
}

// Allies and BulletTrails keep their entries. enemyIndex needs no reset: left at 7 with an empty
// list, the next cycle finds 7 >= 0 and sets it to 0.
void EnemiesManager::ClearEnemies() {
  EnemiesAvailableToChase.clear();
  EnemiesOnPatrol.clear();
  overrideUpdateOrder.clear();
  AllEnemies.clear();
}

void EnemiesManager::Check_To_Disable_The_Enemy_Voice() {
  for (std::size_t i = 0; i < AllEnemies.size(); ++i) {
    EnemyAI* soldier = AllEnemies[i].get();
    // One alert enemy is enough to keep the voice going; allies are not asked.
    if (soldier && soldier->charStats && soldier->charStats->alert) return;
  }
  if (enemyVoiceManager) enemyVoiceManager->DeactiveSound();
}

void EnemiesManager::RemoveThisTrail(Tracerline::LineFade* linefadeObj) {
  auto it = std::find_if(BulletTrails.begin(), BulletTrails.end(),
                         [linefadeObj](const engine::Ref<Tracerline::LineFade>& r) { return r.raw() == linefadeObj; });
  if (it != BulletTrails.end()) BulletTrails.erase(it);
}

// Only adds: a soldier whose canChase has since turned false stays listed, and repeated calls make
// no duplicates.
void EnemiesManager::UpdateListOfChaseEnemies() {
  for (std::size_t i = 0; i < AllEnemies.size(); ++i) {
    EnemyAI* soldier = AllEnemies[i].get();
    if (soldier && soldier->canChase && !Contains(EnemiesAvailableToChase, soldier)) {
      EnemiesAvailableToChase.push_back(soldier);
    }
  }
}

KESTREL_COMPONENT(EnemiesManager, Behaviour) {
  using M = EnemiesManager;
  t.Field("EnemiesAvailableToChase", &M::EnemiesAvailableToChase);
  t.Field("EnemiesOnPatrol", &M::EnemiesOnPatrol);
  t.Field("AllEnemies", &M::AllEnemies);
  t.Field("overrideUpdateOrder", &M::overrideUpdateOrder);
  t.Field("BulletTrails", &M::BulletTrails);
  t.Field("Allies", &M::Allies);
  t.Field("BulletTrailsBudget", &M::BulletTrailsBudget);
  t.Field("BulletTrailsIndex", &M::BulletTrailsIndex);
  t.Field("toTick", &M::toTick);
  t.Field("enemyIndex", &M::enemyIndex);
  // With a budget of 0 no enemy gets a turn, while Allies and overrideUpdateOrder are still
  // stepped.
  t.Field("enemyBudget", &M::enemyBudget);
  t.Field("EnemyFreezesOrNot", &M::EnemyFreezesOrNot);
  t.Field("enemyVoiceManager", &M::enemyVoiceManager);
  t.Field("Paused", &M::Paused);
  t.Method("FreezeEnemies", &M::FreezeEnemies);
  t.Method("UnFreezeEnemies", &M::UnFreezeEnemies);
  t.Method("ClearEnemies", &M::ClearEnemies);
  t.Method("Check_To_Disable_The_Enemy_Voice", &M::Check_To_Disable_The_Enemy_Voice);
  t.Method("UpdateListOfChaseEnemies", &M::UpdateListOfChaseEnemies);
}

}  // namespace game
