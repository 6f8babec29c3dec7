/*
 * Writes the same configured value to one animator bool at both ends of a state, so whatever the
 * bool became in between is overwritten on exit.
 */
#include "game/ai/ChangeBoolValueOnExit.h"

#include "engine/anim/Animator.h"

namespace game {

KESTREL_STATE_BEHAVIOUR(ChangeBoolValueOnExit) {
  t.Field("boolName", &ChangeBoolValueOnExit::boolName);
  t.Field("value", &ChangeBoolValueOnExit::value);
}

void ChangeBoolValueOnExit::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  animator->SetBool(boolName, value);
}

void ChangeBoolValueOnExit::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  animator->SetBool(boolName, value);
}

}  // namespace game
