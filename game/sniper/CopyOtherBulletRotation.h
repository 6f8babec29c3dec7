#pragma once
// Keeps an effect turned with the bullet it accompanies, as a sibling of that bullet.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class CopyOtherBulletRotation : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Bullet;

  void Awake() override;
  void Update() override;
};

// Kept for the bullet models that carry it; it does nothing.
class CopyParentRotation : public engine::Behaviour {
 public:
  void Start() override {}
};

}  // namespace game
