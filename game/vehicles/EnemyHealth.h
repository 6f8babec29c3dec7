#pragma once
// An enemy tank's health: a record that player shells, rockets and grenades lower. No behaviour.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class EnemyHealth : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> HealthBar;  // its fill is the tank's health left (1 intact, 0 destroyed)
  bool One_Shoot_Kill = false;           // one player shell destroys the tank
  float HealthFloat = 0;                 // not read
};

}  // namespace game
