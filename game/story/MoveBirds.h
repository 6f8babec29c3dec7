#pragma once
// Flies a flock forward while the player is near and removes it for good once the player is
// 70 m or more away. The level's dispatcher ticks the last one registered.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class MoveBirds : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Birds;  // the flock's controller object
  int Speed = 0;                          // m/s along the flock's forward

  void Start() override;
  virtual void Tick();
};

}  // namespace game
