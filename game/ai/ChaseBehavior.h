#pragma once
// Running after the target or to a point, and noticing when the run is stuck.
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
  engine::Ref<engine::GameObject> PlayerBack;  // a point behind the player
  float _stuckTimer = 0;  // seconds the run to the last known position has made no headway

  void Init(EnemyAI* ai);
  void ChaseBehaviour();
  void GoTowardsPlayer();
  void GoTowardsPosition(engine::Vector3 position);
  void InstantlyTurn(engine::Vector3 destination);

 private:
  void StuckWatch(EnemyAI& ai);
  void StuckWatchSniper(EnemyAI& ai);
  // Hands the soldier a new target and stops it where it stands.
  void Retarget(EnemyAI& ai, bool sniperMode);
};

}  // namespace game
