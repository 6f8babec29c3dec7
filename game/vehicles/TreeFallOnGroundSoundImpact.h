#pragma once
// A falling tree's trigger: the falling sound when it meets the ground or the tank.
#include "engine/scene/Component.h"

namespace game {

class TreeFallOnGroundSoundImpact : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
