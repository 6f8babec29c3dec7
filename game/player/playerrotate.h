#pragma once
// Turns the touch controller's body with its view: the body takes the camera's yaw (the camera
// keeps where it looks), and while climbing it faces the ladder instead.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class playerrotate : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mycamera;  // the view whose yaw the body follows
  bool climbing = false;
  engine::Vector3 ladderforward{0, 0, 1};  // the way to face while climbing

  void Update() override;
};

}  // namespace game
