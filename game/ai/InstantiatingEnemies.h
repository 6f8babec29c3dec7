#pragma once
// The reinforcement spawner; its spawning comes later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

class InstantiatingEnemies : public engine::Behaviour {
 public:
  static engine::Ref<InstantiatingEnemies> Instance;

  engine::Ref<EnemyAI> EnemyRef;  // the soldier whose first sight calls reinforcements

  void Awake() override;
  void InstantiateEnemiesFunc();
};

}  // namespace game
