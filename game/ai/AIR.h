#pragma once
// An NPC brain; it comes later.
#include "engine/scene/Component.h"

namespace game {

class AIR : public engine::Behaviour {
 public:
};

}  // namespace game
