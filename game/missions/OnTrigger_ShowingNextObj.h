#pragma once
// A trigger volume that shows an object each time the player walks in; it keeps no state.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class OnTrigger_ShowingNextObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ShowingNextObj;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
