#pragma once
// The dog companion; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DogScript : public engine::Behaviour {
 public:
  static engine::Ref<DogScript> Instance;

  engine::Ref<engine::GameObject> Target;  // the soldier the dog is after

  void Awake() override;
  virtual void Init();
  virtual void Tick();
};

}  // namespace game
