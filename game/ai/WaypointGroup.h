#pragma once
// An ordered list of waypoints an NPC patrols (scene content).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace game {

class WaypointGroup : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> wayPoints;
};

}  // namespace game
