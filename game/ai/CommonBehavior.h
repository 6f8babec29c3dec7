#pragma once
// Patrol along waypoints and the decay of the alert level.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

class CommonBehavior : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI_main;
  bool _initCheck = false;  // the patrol has been set up

  void Init(EnemyAI* ai);
  void PatrolBehaviour();
  void DecreaseAlertLevels();
};

}  // namespace game
