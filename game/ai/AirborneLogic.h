#pragma once
// A paratrooper's descent; it comes later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class AirborneLogic : public engine::Behaviour {
 public:
  float moveSpeed = 0;                      // phase speed of the descent, radians per second
  engine::Ref<engine::Transform> current;   // the drop point
  engine::Ref<engine::Transform> target;    // the landing point
  bool ReachTarget = false;
};

}  // namespace game
