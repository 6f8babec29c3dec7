/*
 * Writes a configured animator bool on entry and, if asked, its opposite on exit. Two bool names
 * carry extra work on the character, matched by exact text, so renaming the parameter drops that
 * work.
 */
#include "game/ai/ChangeBoolValue.h"

#include "engine/anim/Animator.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"

namespace game {

KESTREL_STATE_BEHAVIOUR(ChangeBoolValue) {
  t.Field("boolName", &ChangeBoolValue::boolName);
  t.Field("value", &ChangeBoolValue::value);
  t.Field("onExitReverse", &ChangeBoolValue::onExitReverse);
}

void ChangeBoolValue::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  animator->SetBool(boolName, value);
  if (boolName != "BulletHit") return;
  if (EnemyAI* ai = animator->GetComponent<EnemyAI>()) ai->charStats->BulletHit = true;
}

void ChangeBoolValue::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  if (onExitReverse) animator->SetBool(boolName, !value);
  EnemyAI* ai = animator->GetComponent<EnemyAI>();
  if (!ai) return;
  if (boolName == "Reloading" && ai->meleeWeaponPos.Gun) {
    ai->meleeWeaponPos.Apply(ai->meleeWeaponPos.Default_GunPos);
  } else if (boolName == "BulletHit") {
    // Cleared whatever onExitReverse says: while this flag is set, CharacterStats::MoveToPosition
    // ignores requests.
    ai->charStats->BulletHit = false;
    animator->applyRootMotion = false;
  }
}

}  // namespace game
