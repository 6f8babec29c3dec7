#pragma once
#include "engine/scene/Component.h"

namespace game {

// Bushes the player's tank drives through fall with a rustle.
class BushesDestroy : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
