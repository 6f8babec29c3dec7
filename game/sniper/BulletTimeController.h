#pragma once
// The slow-motion sequences; they come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class BulletTimeController : public engine::Behaviour {
 public:
  static engine::Ref<BulletTimeController> Instance;

  virtual void Init();
  virtual void Tick();
};

}  // namespace game
