#pragma once
// A trigger of the vehicle sequences; entering it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class InstantiateEnemyJeeps : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> EnemyJeep;

  void OnTriggerEnter(engine::Collider*) override {}
};

}  // namespace game
