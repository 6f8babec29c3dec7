#pragma once
// A spinning object (propeller, fan) ticked by the scene dispatcher, which it joins 0.1 s after
// creation. The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class vRotateObject : public engine::Behaviour {
 public:
  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the object's own axes

  void Awake() override;
  void EnablevRotateObject();
  virtual void Tick();
};

}  // namespace game
