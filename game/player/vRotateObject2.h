#pragma once
// A spinning object with its own frame call (no dispatcher).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class vRotateObject2 : public engine::Behaviour {
 public:
  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the object's own axes

  void Awake() override;
  void Update() override;
  void EnablevRotateObject();
};

}  // namespace game
