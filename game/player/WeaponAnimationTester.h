#pragma once
// A tool for trying weapon animations: keys B, N and M play the fire, reload and ready states on
// the hand and gun animators.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class WeaponAnimationTester : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> handAnimator;
  engine::Ref<engine::Animator> gunAnimator;
  std::string fireAnimName = "Fire";
  std::string reloadAnimName = "Reload";
  std::string readyAnimName = "Ready";

  void Update() override;
  void PlayAnimation(const std::string& animName);
};

}  // namespace game
