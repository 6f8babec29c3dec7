#pragma once
// An enemy tank's turret. Only the engagement range that the player's shells raise for now; the
// aim and fire come with the enemy tanks.
#include "engine/scene/Component.h"

namespace game {

class EnemyTankTurret : public engine::Behaviour {
 public:
  float AttackDistance = 0;
};

}  // namespace game
