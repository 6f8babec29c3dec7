/*
 * Plays weapon animations from the keyboard: B for fire, N for reload and M for ready. Update
 * picks the configured name and PlayAnimation hands it to both the hand and the gun animator, so
 * the two share one name for each action.
 */
#include "game/player/WeaponAnimationTester.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"

namespace game {

void WeaponAnimationTester::Update() {
  using engine::Input;
  using engine::KeyCode;
  // The chain starts at most one animation a frame; if several keys go down together, B wins over
  // N and N over M.
  if (Input::GetKeyDown(KeyCode::B)) PlayAnimation(fireAnimName);
  else if (Input::GetKeyDown(KeyCode::N)) PlayAnimation(reloadAnimName);
  else if (Input::GetKeyDown(KeyCode::M)) PlayAnimation(readyAnimName);
}

void WeaponAnimationTester::PlayAnimation(const std::string& animName) {
  // Either animator may be unset; the other still plays, and the log line is written in any case.
  if (engine::Animator* hand = handAnimator.get()) hand->Play(animName, 0, 0);
  if (engine::Animator* gun = gunAnimator.get()) gun->Play(animName, 0, 0);
  engine::Log::Info("Playing animation: " + animName);
}

KESTREL_COMPONENT(WeaponAnimationTester, Behaviour) {
  t.Field("handAnimator", &WeaponAnimationTester::handAnimator);
  t.Field("gunAnimator", &WeaponAnimationTester::gunAnimator);
  t.Field("fireAnimName", &WeaponAnimationTester::fireAnimName);
  t.Field("reloadAnimName", &WeaponAnimationTester::reloadAnimName);
  t.Field("readyAnimName", &WeaponAnimationTester::readyAnimName);
  t.Method("PlayAnimation", &WeaponAnimationTester::PlayAnimation);
}

}  // namespace game
