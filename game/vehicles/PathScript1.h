#pragma once
// Draws a path's nodes while a scene is edited. Nothing happens in play.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class PathScript1 : public engine::Behaviour {
 public:
  engine::Color RayColor{1, 1, 1, 1};
};

}  // namespace game
