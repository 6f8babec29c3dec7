#pragma once
// Follows the world rotation of its tyre every frame.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TyreRotation1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Tyre;

  void Update() override;
};

}  // namespace game
