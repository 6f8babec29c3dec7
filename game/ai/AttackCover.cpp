// The cover entry points. Until the cover search lands, a soldier sent to cover fights in the
// open, so it is never left standing.
#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/EnemyAI.h"

namespace game {

int AttackBehavior::ObjectDistanceComparer::Compare(engine::Transform* x, engine::Transform* y) const {
  // A marker that is gone sorts last.
  if (!x || !y) return (x ? -1 : 0) + (y ? 1 : 0);
  const engine::Vector3 from = referenceObject->position();
  const float dx = engine::Distance(x->position(), from);
  const float dy = engine::Distance(y->position(), from);
  if (dx < dy) return -1;
  if (dx > dy) return 1;
  return 0;
}

void AttackBehavior::SortPosition(std::vector<engine::Ref<engine::Transform>>& positions) {
  objectDistanceComparer = std::make_shared<ObjectDistanceComparer>();
  objectDistanceComparer->referenceObject = transform();
  const ObjectDistanceComparer& cmp = *objectDistanceComparer;
  // Equal distances keep their list order, so a search is the same on every run.
  std::stable_sort(positions.begin(), positions.end(),
                   [&cmp](const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
                     return cmp.Compare(a.get(), b.get()) < 0;
                   });
}

void AttackBehavior::CoverBehavior() { enAI_main->AI_State_Attack(); }

void AttackBehavior::FindCover() {
  if (engine::Animator* body = enAI_main->anim.get()) body->SetBool("Cover", false);
  enAI_main->AI_State_Attack();
}

void AttackBehavior::GoTowards_Specified_Cover() { enAI_main->aiStates = EnemyAI::AIstates::chase; }

void AttackBehavior::AttackFromCover() { AttackBehaviour(); }

void AttackBehavior::ReEvaluateCover() { validCover = false; }

}  // namespace game
