#pragma once
// The NPC registry; it comes later. Only the order the player's command ray gives for now.
// MoveFolowingNpcs is virtual so tests can watch the call.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class NPCRegistry : public engine::Behaviour {
 public:
  // Sends the NPCs following the player to a point.
  virtual void MoveFolowingNpcs(engine::Vector3 position);
};

}  // namespace game
