#pragma once
// Weapon, hand, camera and body animators are optional links: a trigger for one that is not there
// is skipped.
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"

namespace game {

inline void Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}
inline void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) { Trigger(animator.get(), name); }

}  // namespace game
