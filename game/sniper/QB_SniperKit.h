#pragma once
// The sniper kit's shared action camera; only the hook the dead body reaches for so far.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ActionCamera : public engine::Behaviour {
 public:
  // Turns the action camera toward the object; virtual so tests can watch it.
  virtual void ObjectLookAt(engine::GameObject* target);
};

class QB_SniperKit {
 public:
  static engine::Ref<ActionCamera> ActionCam;
};

}  // namespace game
