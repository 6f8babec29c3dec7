#pragma once
// The touch controller's weapons: the weapon objects it carries, hidden together while
// `hideweapons` is set (on a ladder) and shown again when it clears.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class weaponselector : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> weapons;
  bool hideweapons = false;

  void Update() override;

 private:
  int shown_ = -1;  // what was last applied: -1 nothing yet, 0 hidden, 1 shown
};

}  // namespace game
