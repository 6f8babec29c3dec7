#pragma once
// A ladder: a trigger volume in front of something to climb. While the player's body ("Player"
// tagged collider) is inside, its walker climbs; on leaving, climbing ends, the jump waits for a
// fresh press and the landing pause starts.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class Ladder : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
