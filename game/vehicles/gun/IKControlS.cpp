/*
 * Pulls the gunner's hands and head to scene objects each time the animator runs its
 * inverse-kinematics pass. Start has to take the animator first; until then the pass does nothing.
 * The targets' positions are read afresh on each pass, so the hands follow a gun that turns.
 */
#include "game/vehicles/gun/IKControlS.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<IKControlS> IKControlS::Instance;

KESTREL_STATICS(IKControlS) { IKControlS::Instance = nullptr; }

void IKControlS::Start() {
  animator = GetComponent<engine::Animator>();
  Instance = this;
}

void IKControlS::OnAnimatorIK(int) {
  engine::Animator* anim = animator.get();
  if (!anim) return;
  using engine::AvatarIKGoal;
  if (!ikActive) {
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
    anim->SetLookAtWeight(0);
    return;
  }
  if (engine::Transform* look = lookObj.get()) {
    anim->SetLookAtWeight(1);
    anim->SetLookAtPosition(look->position());
  }
  // Weights of 1 put the hand fully on its target instead of where the animation holds it. A hand
  // without a target is left as it is, so either field may stay empty.
  auto hand = [anim](AvatarIKGoal goal, engine::Transform* target) {
    if (!target) return;
    anim->SetIKPositionWeight(goal, 1);
    anim->SetIKRotationWeight(goal, 1);
    anim->SetIKPosition(goal, target->position());
    anim->SetIKRotation(goal, target->rotation());
  };
  hand(AvatarIKGoal::RightHand, rightHandObj.get());
  hand(AvatarIKGoal::LeftHand, leftHandObj.get());
}

KESTREL_COMPONENT(IKControlS, Behaviour) {
  t.Field("animator", &IKControlS::animator);
  t.Field("ikActive", &IKControlS::ikActive);
  t.Field("rightHandObj", &IKControlS::rightHandObj);
  t.Field("leftHandObj", &IKControlS::leftHandObj);
  t.Field("lookObj", &IKControlS::lookObj);
  t.Field("BloodEffect", &IKControlS::BloodEffect);
}

}  // namespace game
