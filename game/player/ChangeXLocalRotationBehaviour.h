#pragma once
// On an animator state: tilts the animated object about its local x for the length of the state
// (a little less: the reset comes after length / 1.2), then puts its angles back.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Math.h"

namespace game {

class ChangeXLocalRotationBehaviour : public engine::StateMachineBehaviour {
 public:
  float newXRotation = 45;
  engine::Vector3 originalLocalEuler{0, 0, 0};

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
