#pragma once
// An enemy tank's brain. Only what the player's gun and turret read for now: the slow-motion
// permission and the voice cue of the player's aim; the drive comes with the enemy tanks.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyTankController : public engine::Behaviour {
 public:
  bool SlowMoo = false;  // a far shot at this tank may run as the slow-motion shell
  engine::Ref<engine::GameObject> PlayerSpeak;  // switched on when the player's aim rests here
};

}  // namespace game
