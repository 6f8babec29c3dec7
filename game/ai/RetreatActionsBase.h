#pragma once
// One retreat point of the level: whether a soldier is on the way, whether one got there, and the
// soldiers it calls up on arrival.
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

struct RetreatActionsBase {
  bool inUse = false;
  bool visited = false;
  engine::Ref<engine::Transform> retreatPosition;
  std::vector<engine::Ref<EnemyAI>> reinforcements;
};

}  // namespace game
