/*
 * Sets a fixed local x angle on entering the state and leaves the undoing to a RotationResetHelper
 * on the animated object.
 */
#include "game/player/ChangeXLocalRotationBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/player/RotationResetHelper.h"

namespace game {

KESTREL_STATE_BEHAVIOUR(ChangeXLocalRotationBehaviour) {
  t.Field("newXRotation", &ChangeXLocalRotationBehaviour::newXRotation);
  t.Field("originalLocalEuler", &ChangeXLocalRotationBehaviour::originalLocalEuler);
}

void ChangeXLocalRotationBehaviour::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                                                 int) {
  engine::Transform* t = animator->transform();
  // A re-entry before the reset takes the tilted angles as the ones to go back to.
  originalLocalEuler = t->localEulerAngles();
  t->SetLocalEulerAngles({newXRotation, originalLocalEuler.y, originalLocalEuler.z});
  // The helper is added on the first entry and reused afterwards.
  RotationResetHelper* helper = animator->GetComponent<RotationResetHelper>();
  if (!helper) helper = animator->gameObject()->AddComponent<RotationResetHelper>();
  // A state of 1.2 s is reset after 1 s, to the angles read before the tilt.
  helper->StartResetTimer(stateInfo.length / 1.2f, originalLocalEuler);
}

}  // namespace game
