#pragma once
// An enemy tank's health bar. Only the bar for now; the tank's own damage comes with the tanks.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class EnemyHealth : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> HealthBar;  // its fill is the tank's health left
  bool One_Shoot_Kill = false;           // the first shell ray that finds it kills it
};

}  // namespace game
