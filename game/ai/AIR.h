#pragma once
// An NPC brain; it comes later. Only what the player's use ray reads and calls for now.
// CommandNPC is virtual so tests can watch the call.
#include "engine/scene/Component.h"

namespace game {

class AIR : public engine::Behaviour {
 public:
  int factionNum = 0;        // 1: friendly to the player
  bool followOnUse = false;  // the use button makes it follow or stop

  virtual void CommandNPC();
};

}  // namespace game
