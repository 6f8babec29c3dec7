#pragma once
// On an animator state: sets an animator bool while the state plays, optionally reversing it when
// the state is left. "BulletHit" also blocks the soldier's movement requests for the hit reaction;
// leaving a "Reloading" state puts the rifle model back in its default pose.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class ChangeBoolValue : public engine::StateMachineBehaviour {
 public:
  std::string boolName;
  bool value = false;
  bool onExitReverse = false;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
