#pragma once
// On an animator state: sets an animator bool both when the state is entered and when it is left
// (a flag the animation consumes).
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class ChangeBoolValueOnExit : public engine::StateMachineBehaviour {
 public:
  std::string boolName;
  bool value = false;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
