/*
 * Hands a character back to its AI when an animation is left: an airborne part, if present, is
 * switched off and the navigation agent switched on before the new behaviour is requested.
 */
#include "game/ai/ChangeAIStateOnExit.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/EnemyAI.h"

namespace game {

KESTREL_STATE_BEHAVIOUR(ChangeAIStateOnExit) {
  t.Field("AIName", &ChangeAIStateOnExit::AIName);
  t.Field("ExitTime", &ChangeAIStateOnExit::ExitTime);
}

void ChangeAIStateOnExit::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  EnemyAI* ai = animator->GetComponent<EnemyAI>();
  if (!ai) return;
  if (AirborneLogic* airborne = animator->GetComponent<AirborneLogic>()) {
    airborne->SetEnabled(false);
    engine::Ref<engine::NavMeshAgent> agent = animator->GetComponent<engine::NavMeshAgent>();
    agent->SetEnabled(true);
  }
  // An ExitTime of 0 becomes 0.2, while 0.5 passes through unchanged.
  ai->ChangeAIBehaviour(AIName, ExitTime == 0 ? 0.2f : ExitTime);
}

}  // namespace game
