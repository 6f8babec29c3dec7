#pragma once
// A body part of an NPC that takes hits for it; it comes later. Only the brain it belongs to
// for now.
#include "engine/scene/Component.h"

namespace game {

class AIR;

class LocationDamage : public engine::Behaviour {
 public:
  engine::Ref<AIR> AIComponent;
};

}  // namespace game
