#pragma once
// A trigger that sends a bomber over when the player walks in, once.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class ActiveBomber : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Bomber;
  engine::Ref<engine::GameObject> DisableObj;  // optional

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
