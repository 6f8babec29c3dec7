/*
 * Marks a marker's back spots when it starts and, when it is destroyed, clears the claims soldiers
 * hold on its spots. A claim is the raw address of an element of FrontPositions or BackPositions,
 * so growing or reordering either vector while a spot is held would leave that claim dangling.
 */
#include "game/ai/CoverPosition.h"

#include "engine/scene/Reflection.h"
#include "game/ai/AttackBehavior.h"

namespace game {

void CoverPosition::Start() {
  for (CoverBase& spot : BackPositions) spot.backPos = true;
}

bool CoverPosition::Holds(const CoverBase* spot) const {
  if (!spot) return false;
  for (const auto* list : {&FrontPositions, &BackPositions}) {
    for (const CoverBase& s : *list) {
      // Addresses are compared, not contents: two free spots can hold equal values.
      if (&s == spot) return true;
    }
  }
  return false;
}

void CoverPosition::OnDestroy() {
  for (AttackBehavior* attack : engine::FindObjectsOfType<AttackBehavior>(true)) {
    if (Holds(attack->currentCoverPosition)) attack->currentCoverPosition = nullptr;
  }
}

KESTREL_RECORD(CoverBase) {
  t.Field("occupied", &CoverBase::occupied);
  t.Field("positionObject", &CoverBase::positionObject);
  t.Field("backPos", &CoverBase::backPos);
}

KESTREL_COMPONENT(CoverPosition, Behaviour) {
  t.Field("FrontPositions", &CoverPosition::FrontPositions);
  t.Field("BackPositions", &CoverPosition::BackPositions);
}

}  // namespace game
