#pragma once
// A soldier's retreat: to the nearest retreat point nobody has reached yet, calling up the
// reinforcements there, or out of the level when every point was reached. Nothing calls it yet.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class LevelManager;
struct RetreatActionsBase;

class RetreatBehavior : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI_main;
  float delayTillNewBehaviour = 3;
  float _timerTillNewBehaviour = 0;
  bool hasAction = false;
  bool exitLevel = false;
  engine::Vector3 targetDestination{0, 0, 0};
  std::vector<engine::Ref<engine::Transform>> retreatPositions;  // the unvisited points, nearest first
  RetreatActionsBase* currentRetreatPosition = nullptr;          // a record of lvlManager's
  std::vector<engine::Ref<engine::Transform>> exitLevelPositions;
  engine::Ref<LevelManager> lvlManager;

  void Init();
  // One step of the retreat.
  void RetreatAction();

 private:
  void CheckExit();
  void CheckArrival();
};

}  // namespace game
