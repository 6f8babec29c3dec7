#pragma once
// The NPC registry; it comes later.
#include "engine/scene/Component.h"

namespace game {

class NPCRegistry : public engine::Behaviour {
 public:
};

}  // namespace game
