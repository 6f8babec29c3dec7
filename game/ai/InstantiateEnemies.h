#pragma once
// A spawner of chasing soldiers started by a surveillance camera's alarm: each alarm sends a
// wave of `HowManyEnemiesToInstantiate`, one soldier every `WaitToInstantiateOtherEnemy` seconds,
// each alerted a second after it appears.
#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class InstantiateEnemies : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Enemy1;
  engine::Ref<engine::GameObject> Enemy2;
  engine::Ref<engine::GameObject> Enemy3;
  bool InstantiateEnemy = false;  // set by the alarm: spawn now
  engine::Ref<engine::GameObject> InstantiatePoint;
  int HowManyEnemiesToInstantiate = 0;
  int DefaultEnemyInstantiate = 0;
  float WaitToInstantiateOtherEnemy = 0;
  engine::Ref<engine::GameObject> enemy;  // the last soldier spawned

  void Start() override;
  void Update() override;
  void AlertEnemy();
  void InstantiateOtherEnemy();

 private:
  void SpawnOne();
  // Soldiers waiting for their alert, oldest first: a quick wave must not leave one unalerted.
  std::deque<engine::Ref<engine::GameObject>> awaitingAlert_;
};

}  // namespace game
