#pragma once
// The wreck switch of a destroyed vehicle in the vehicle sequences.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class CarHealth : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> HealthBar;
  std::vector<engine::Ref<engine::GameObject>> DeactiveObj;  // the intact vehicle's parts
  engine::Ref<engine::GameObject> explosion;                 // template

  void DeactiveCarObj();
};

}  // namespace game
