#pragma once
// The dog's list of enemies in sight; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class DogSigth : public engine::Behaviour {
 public:
  static engine::Ref<DogSigth> Instance;

  bool DogSlowMoo = false;  // the dog's next attack runs in slow motion

  virtual void Tick();
};

}  // namespace game
