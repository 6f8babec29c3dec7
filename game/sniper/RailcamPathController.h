#pragma once
// A template rail of the slow-motion shots. The bullet-time controller copies `path` for each shot
// after asking the rail whether its way is clear.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class SmoothPath;
class Transform;
}  // namespace engine

namespace game {

class RailcamPathController : public engine::Behaviour {
 public:
  engine::Ref<engine::SmoothPath> path;
  engine::Ref<engine::BoxCollider> boxCollider;

  virtual bool CheckIfPathISClear(engine::Transform* target, float distance, engine::Quaternion orientation) = 0;
};

}  // namespace game
