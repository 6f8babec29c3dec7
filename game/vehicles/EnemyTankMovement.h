#pragma once
// Drives an enemy tank along a path of scene objects at a fixed throttle, turning its body toward
// the next node.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class EnemyTankMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> pathGroup;  // its descendants are the nodes
  float maxSteer = 15;                       // not read
  int currentPathObj = 0;
  float distFromPath = 20;  // a node counts as reached within this distance
  std::vector<engine::Ref<engine::Transform>> path;
  bool InLoop = true;

  void Start() override;
  void Update() override;

  void GetPath();
  void GetSteer();
};

}  // namespace game
