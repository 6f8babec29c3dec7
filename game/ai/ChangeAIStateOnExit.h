#pragma once
// On an animator state: when the animation is left, the soldier changes behaviour to the state
// operation named `AIName` ("AI_State_Chase"). A landed paratrooper gives up its descent first.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class ChangeAIStateOnExit : public engine::StateMachineBehaviour {
 public:
  std::string AIName;
  float ExitTime = 0;  // the delay asked for; 0 asks for 0.2 s

  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
