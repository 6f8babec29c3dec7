#pragma once
// Running after the target or to a point.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

class ChaseBehavior : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI_main;
  float delayTillNewBehaviour = 3;  // seconds near the last known position before searching
  float _timerTillNewBehaviour = 0;

  void Init(EnemyAI* ai);
  void ChaseBehaviour();
  void GoTowardsPlayer();
  void GoTowardsPosition(engine::Vector3 position);
  void InstantlyTurn(engine::Vector3 destination);
};

}  // namespace game
