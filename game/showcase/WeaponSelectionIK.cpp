/*
 * Each inverse-kinematics pass puts the left hand on leftHandIkTarget, at full weight for both
 * position and rotation. The animator is fetched on every enable and replaces whatever the field
 * held.
 */
#include "game/showcase/WeaponSelectionIK.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<WeaponSelectionIK> WeaponSelectionIK::Instance;

KESTREL_STATICS(WeaponSelectionIK) { WeaponSelectionIK::Instance = nullptr; }

// The component enabled last owns Instance, and enabling cancels an earlier StopAnim.
void WeaponSelectionIK::OnEnable() {
  StopAnim = false;
  Instance = this;
  anim = GetComponent<engine::Animator>();
}

void WeaponSelectionIK::OnAnimatorIK(int) {
  engine::Transform* target = leftHandIkTarget.get();
  engine::Animator* a = anim.get();
  // The target is read afresh in each pass, so swapping or clearing it takes effect at the next
  // one.
  if (!target || StopAnim || !a) return;
  using engine::AvatarIKGoal;
  a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
  a->SetIKPosition(AvatarIKGoal::LeftHand, target->position());
  a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
  a->SetIKRotation(AvatarIKGoal::LeftHand, target->rotation());
}

KESTREL_COMPONENT(WeaponSelectionIK, Behaviour) {
  t.Field("anim", &WeaponSelectionIK::anim);
  t.Field("leftHandIkTarget", &WeaponSelectionIK::leftHandIkTarget);
  t.Field("StopAnim", &WeaponSelectionIK::StopAnim);
}

}  // namespace game
