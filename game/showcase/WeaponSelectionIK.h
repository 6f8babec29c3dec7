#pragma once
// Holds the menu soldier's left hand on the shown weapon's grip through the animator's
// inverse-kinematics pass.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace game {

class WeaponSelectionIK : public engine::Behaviour {
 public:
  static engine::Ref<WeaponSelectionIK> Instance;

  engine::Ref<engine::Animator> anim;  // its own, taken when enabled
  engine::Ref<engine::Transform> leftHandIkTarget;
  bool StopAnim = false;  // while set the hand is left to the animation

  void OnEnable() override;
  void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
