#pragma once
// The waves of the mounted-gun levels: each wave sends one soldier from every spawn point towards
// its waypoint; the next wave comes once every enemy is dead, and the level is complete 2 s after
// the last wave is cleared. A present instance also lets the scheduler step soldiers without a
// first-person player.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"
#include "game/ai/CommonBehavior.h"

namespace game {

class MachineGunner_EnemiesManager : public engine::Behaviour {
 public:
  struct EnemiesInstantiation {
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;  // one soldier each
    float DelayBetweenInstantation = 0;
    std::vector<WaypointsBase> TargetWaypoint;  // the n-th soldier's waypoint
  };

  static engine::Ref<MachineGunner_EnemiesManager> Instance;

  std::vector<EnemiesInstantiation> enemiesInstantiation;
  std::vector<engine::Ref<engine::GameObject>> InstantiateEnemyObj;  // templates, used in turn
  int counter = -1;                     // the last template used
  engine::Ref<engine::GameObject> EnemyObj;  // the soldier being spawned
  int Index = 0;                        // the next wave; the number of waves spawned so far
  int EnemyTargetPostion_Counter = 0;   // soldiers of this wave given their waypoint
  engine::Ref<engine::GameObject> SimpleEnemyHUD;  // optional marker above each soldier

  // A wave is being spawned: an empty field mid-wave must not start it a second time.
  bool waveRunning = false;
  bool completeScheduled = false;

  void Start() override;
  void Update() override;

  void KillAllEnemiesInstantiateFunc();
  engine::Sequence KillAllEnemiesInstantiating();
  void GameComplete();

 private:
  void Spawn(const EnemiesInstantiation& wave, std::size_t point);
  void SendToWaypoint(const EnemiesInstantiation& wave);
};

}  // namespace game
