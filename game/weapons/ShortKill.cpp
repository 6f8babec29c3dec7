#include "game/weapons/ShortKill.h"

#include "engine/anim/Animator.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/weapons/SoldierHits.h"

namespace game {

void ShortKill(CharacterStats& stats, EnemyAI& ai, bool blastDeath) {
  engine::GameObject* soldier = stats.gameObject();
  if (blastDeath) stats.BlastDeath = true;
  RemoveFromDogSigth(soldier, DogRemoval::Always);
  KillOptions options;
  options.reportObjective = false;
  options.removeFromDog = false;  // done above, before the counter
  options.enableAnimator = blastDeath;
  KillSoldier(&stats, options);
  // KillSoldier has run EnemyAI code: hold the brain by reference again only while it lives.
  engine::Ref<EnemyAI> brain(&ai);
  hits::DropWeapon(*brain);
  hits::DestroyHeadCollider(*brain);
  hits::EnableAfterDeadColliders(*brain);
}

}  // namespace game
