#pragma once
// Draws the troop truck's path while a scene is edited. Nothing happens in play.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class PathScript3 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> path;
  engine::Color RayColor{1, 1, 1, 1};
};

}  // namespace game
