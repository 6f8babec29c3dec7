#pragma once
// A follow camera that stays behind and above its target, damped, looking at it.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraLookAt : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;

  void LateUpdate() override;
};

}  // namespace game
