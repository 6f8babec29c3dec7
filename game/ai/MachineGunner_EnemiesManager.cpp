/*
 * Runs the level as a loop of spawning and waiting. Start resets the counters and schedules the
 * first wave, a coroutine then places the soldiers one by one, and Update waits for the enemy list
 * to empty before it starts the next wave or schedules the end. Index ties them together: it moves
 * on when a wave has been fully spawned, while waveRunning holds Update back during the spawning.
 */
#include "game/ai/MachineGunner_EnemiesManager.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

engine::Ref<MachineGunner_EnemiesManager> MachineGunner_EnemiesManager::Instance;

KESTREL_STATICS(MachineGunner_EnemiesManager) {
  MachineGunner_EnemiesManager::Instance = nullptr;
}

namespace {

// Clears the running flag however the routine ends (finished, failed or stopped).
struct WaveRun {
  // A reference to the component's own flag, so the component must outlive the run.
  bool& running;
  explicit WaveRun(bool& flag) : running(flag) { running = true; }
  ~WaveRun() { running = false; }
  // A copy's destructor would clear the flag while the wave still runs.
  WaveRun(const WaveRun&) = delete;
  WaveRun& operator=(const WaveRun&) = delete;
};

}  // namespace

void MachineGunner_EnemiesManager::Start() {
  Index = 0;
  EnemyTargetPostion_Counter = 0;
  counter = -1;
  Instance = this;
  // The enemy list may be empty during this second; Update ignores that because Index is still 0.
  Invoke("KillAllEnemiesInstantiateFunc", 1);
}

void MachineGunner_EnemiesManager::Update() {
  EnemiesManager* registry = EnemiesManager::Instance.get();
  // An empty list means a cleared wave once Index is above 0 and no spawning is under way.
  if (!registry || !registry->AllEnemies.empty() || Index <= 0 || waveRunning) return;
  // With three waves, Index is 3 after the last has been spawned, so the next empty list leads to
  // completion.
  if (Index < static_cast<int>(enemiesInstantiation.size())) {
    KillAllEnemiesInstantiateFunc();
  } else if (!completeScheduled) {
    // Update comes back here each frame during the 2 s delay, and the flag keeps it from
    // scheduling the end again.
    completeScheduled = true;
    Invoke("GameComplete", 2);
  }
}

void MachineGunner_EnemiesManager::KillAllEnemiesInstantiateFunc() {
  if (waveRunning) return;
  StartCoroutine("KillAllEnemiesInstantiating");
}

engine::Sequence MachineGunner_EnemiesManager::KillAllEnemiesInstantiating() {
  // Leaves before WaveRun is made, so a call past the last wave does not touch the flag.
  if (Index < 0 || Index >= static_cast<int>(enemiesInstantiation.size())) co_return;
  WaveRun run(waveRunning);
  EnemyTargetPostion_Counter = 0;
  counter = -1;
  // A copy: the editor list may change while the wave waits between soldiers.
  const EnemiesInstantiation wave = enemiesInstantiation[static_cast<std::size_t>(Index)];
  for (std::size_t i = 0; i < wave.PositionsOfInstantiation.size(); ++i) {
    Spawn(wave, i);
    // The wait follows the last soldier as well: three points with a delay of 2 spawn at 0, 2 and
    // 4 s, and the wave ends at 6 s.
    co_await engine::Wait(wave.DelayBetweenInstantation);
    EnemyObj = nullptr;
  }
  // Reached after the whole list; a run that is stopped or fails midway leaves Index on the same
  // wave.
  ++Index;
}

void MachineGunner_EnemiesManager::Spawn(const EnemiesInstantiation& wave, std::size_t point) {
  // Starts from -1, so three templates are used as 0, 1, 2, 0 and so on; the cycle begins anew
  // with each wave.
  if (++counter >= static_cast<int>(InstantiateEnemyObj.size())) counter = 0;
  engine::Transform* spawnPoint = wave.PositionsOfInstantiation.at(point)->transform();
  const engine::GameObject* enemyTemplate = InstantiateEnemyObj.at(static_cast<std::size_t>(counter)).get();
  if (!enemyTemplate) throw engine::MissingReference("InstantiateEnemyObj has an empty template");
  EnemyObj = engine::Instantiate(enemyTemplate, spawnPoint->position(), engine::Quaternion{1, 0, 0, 0});
  // The soldier is created unrotated and then takes over the spawn point's local angles.
  EnemyObj->transform()->SetLocalEulerAngles(spawnPoint->localEulerAngles());

  if (SimpleEnemyHUD) {
    engine::GameObject* marker = engine::Instantiate(SimpleEnemyHUD.get(), EnemyObj->transform(), false);
    // Local to the soldier, so the marker keeps its height of 1.899 above the soldier's origin.
    marker->transform()->SetLocalPosition({0, 1.899f, 0});
  }

  engine::Ref<CharacterStats> stats = EnemyObj->GetComponent<CharacterStats>();
  stats->run = true;

  // A wave with fewer waypoints than spawn points leaves the rest without their run order.
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "SendToWaypoint", [&] { SendToWaypoint(wave); });
}

void MachineGunner_EnemiesManager::SendToWaypoint(const EnemiesInstantiation& wave) {
  engine::Ref<CommonBehavior> patrol = EnemyObj->GetComponent<CommonBehavior>();
  // Throws when the wave has no waypoint left, before the soldier's waypoints or the counter are
  // touched.
  const WaypointsBase& waypoint = wave.TargetWaypoint.at(static_cast<std::size_t>(EnemyTargetPostion_Counter));
  // The append makes sure a front element exists to be overwritten. An empty list ends up with the
  // one waypoint, while a list of A and B becomes W, B, W.
  patrol->waypoints.push_back(waypoint);
  patrol->waypoints.front() = waypoint;
  ++EnemyTargetPostion_Counter;
  engine::Ref<engine::Animator> animator = EnemyObj->GetComponent<engine::Animator>();
  animator->SetBool("Alert", true);
  engine::Ref<EnemyAI> ai = EnemyObj->GetComponent<EnemyAI>();
  ai->ChangeAIBehaviour("AI_Running_To_Pos", 0);
}

void MachineGunner_EnemiesManager::GameComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

using MachineGunner_EnemiesManager_EnemiesInstantiation = MachineGunner_EnemiesManager::EnemiesInstantiation;
// The alias gives the macro a plain identifier for the nested type; the string holds its dotted
// name.
KESTREL_DESCRIBE_NAMED(MachineGunner_EnemiesManager_EnemiesInstantiation,
                       "MachineGunner_EnemiesManager.EnemiesInstantiation", "") {
  using R = MachineGunner_EnemiesManager_EnemiesInstantiation;
  t.Field("PositionsOfInstantiation", &R::PositionsOfInstantiation);
  t.Field("DelayBetweenInstantation", &R::DelayBetweenInstantation);
  t.Field("TargetWaypoint", &R::TargetWaypoint);
}

KESTREL_COMPONENT(MachineGunner_EnemiesManager, Behaviour) {
  using M = MachineGunner_EnemiesManager;
  t.Field("enemiesInstantiation", &M::enemiesInstantiation);
  t.Field("InstantiateEnemyObj", &M::InstantiateEnemyObj);
  t.Field("counter", &M::counter);
  t.Field("EnemyObj", &M::EnemyObj);
  t.Field("Index", &M::Index);
  t.Field("EnemyTargetPostion_Counter", &M::EnemyTargetPostion_Counter);
  t.Field("SimpleEnemyHUD", &M::SimpleEnemyHUD);
  // Invoke and StartCoroutine find these methods by their strings, so a renamed method needs its
  // string changed here and at the call.
  t.Method("KillAllEnemiesInstantiateFunc", &M::KillAllEnemiesInstantiateFunc);
  t.Method("KillAllEnemiesInstantiating", &M::KillAllEnemiesInstantiating);
  t.Method("GameComplete", &M::GameComplete);
}

}  // namespace game
