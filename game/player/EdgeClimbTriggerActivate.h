#pragma once
// Switches on a climbing trigger as soon as anything enters this object's own trigger.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"

namespace game {

class EdgeClimbTriggerActivate : public engine::Behaviour {
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
