/*
 * Takes a soldier out of play and keeps the objective, the enemies-left counter, the scheduler,
 * the dog and the allied soldier's sight in step with the death. KillSoldier runs the steps in a
 * fixed order around KillCharacter, and each step can also run alone. They share flags on the
 * victim's CharacterStats, which stop a repeated call from counting twice, and lists held by
 * EnemiesManager and DogSigth.
 */
#include "game/ai/KillContract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/PointCollision.h"
#include "game/sniper/Gun.h"

namespace game {

namespace {

// Matches by address and drops duplicates too; the remaining entries keep their order.
template <class T, class P>
void EraseAll(std::vector<engine::Ref<T>>& list, const P* target) {
  list.erase(std::remove_if(list.begin(), list.end(), [target](const engine::Ref<T>& r) { return r.raw() == target; }),
             list.end());
}

}  // namespace

// The CharacterStats must sit on `obj` itself, since children and parents are not searched.
void RemoveFromDogSigth(engine::GameObject* obj, DogRemoval variant) {
  if (!DogScript::Instance || !engine::Alive(obj)) return;
  CharacterStats* stats = obj->GetComponent<CharacterStats>();
  if (!stats) return;
  engine::GameObject* soldier = stats->gameObject();
  if (DogScript::Instance->Target == soldier) DogScript::Instance->Target = nullptr;
  DogSigth* sight = DogSigth::Instance.get();
  // This comes before the busy test below, so a dog that was after this very soldier does not
  // count as busy.
  if (sight && sight->DogTarget == soldier) sight->DogTarget = nullptr;
  // A dog still after another soldier keeps this one in its tracking list.
  if (variant == DogRemoval::KeepWhileBusy && sight && sight->DogTarget) return;
  // The tracking list is static, so it is cleared even when no DogSigth instance exists.
  EraseAll(DogSigth::trackingTargets, stats);
}

void ReportObjectiveKill(CharacterStats* victim) {
  // A character that already died reports nothing a second time.
  if (!engine::Alive(victim) || !victim->KillOnce || !victim->MainObjective) return;
  if (PointCollision* point = victim->GetComponentInChildren<PointCollision>()) point->BulletHitObjective();
}

void RemoveFromScheduler(CharacterStats* victim) {
  if (!engine::Alive(victim)) return;
  EnemyAI* ai = victim->GetComponent<EnemyAI>();
  if (!ai) return;
  EnemiesManager* manager = EnemiesManager::Instance.get();
  // Without a manager singleton, the soldier's own reference to its manager is used.
  if (!manager) manager = ai->enManager.get();
  if (!manager) return;
  EraseAll(manager->overrideUpdateOrder, ai);
  EraseAll(manager->toTick, ai);
  EraseAll(manager->AllEnemies, ai);
  // A dead ally would otherwise go on being ticked every frame, aiming and shooting.
  EraseAll(manager->Allies, ai);
}

void CountEnemyKill(CharacterStats* victim, const KillOptions& options) {
  EnemyCount* counter = EnemyCount::Instance.get();
  if (!counter || !engine::Alive(victim) || !victim->EnemyNotDied || !counter->KillAllEnemies) return;
  // Cleared before the boss rule is looked at, so an uncounted soldier on a boss level is also
  // marked as done.
  victim->EnemyNotDied = false;
  auto speak = [counter](int index) {
    if (index >= 0 && index < static_cast<int>(counter->PlayerCharacterSpeak_InEnemyKill.size())) {
      if (engine::GameObject* line = counter->PlayerCharacterSpeak_InEnemyKill[index].get()) line->SetActive(true);
    }
  };
  // With Counter at 3, BeforeDecrement switches on entry 3 and AfterDecrement entry 2; an index
  // outside the list stays silent.
  if (options.speech == KillOptions::Speech::BeforeDecrement) speak(counter->Counter);
  const bool counts = !options.bossRule || !counter->BossLevel || victim->gameObject()->GetName() == "Boss";
  if (counts) counter->Counter -= 1;
  if (options.speech == KillOptions::Speech::AfterDecrement) speak(counter->Counter);
  if (engine::Text* left = counter->EnemyLeft.get()) left->text = std::to_string(counter->Counter);
  // The test also runs after a kill that did not lower the counter.
  if (counter->Counter < 1) counter->ActiveObjectivePanel();
}

void KillSoldier(CharacterStats* victim, const KillOptions& options) {
  if (!engine::Alive(victim)) return;
  engine::GameObject* obj = victim->gameObject();
  // The report needs KillOnce still set, so it comes ahead of the death.
  if (options.reportObjective) ReportObjectiveKill(victim);
  if (options.countEnemy) CountEnemyKill(victim, options);
  if (options.removeFromScheduler) RemoveFromScheduler(victim);
  if (options.despawn) {
    // Both values are set before KillCharacter so that they are in place when the death runs.
    victim->DestroyTime = 1;
    victim->NoDeadSound = true;
  }
  if (options.enableAnimator) {
    if (engine::Animator* animator = obj->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  victim->KillCharacter();
  // A live Gun means sniper mode, in which the allied soldier's sphere is left alone and, if the
  // option asks for it, the dog's lists too.
  const bool sniperMode = static_cast<bool>(Gun::Instance);
  if (options.removeFromDog && !(options.dogOnlyOutsideSniperMode && sniperMode)) {
    RemoveFromDogSigth(obj, options.dogVariant);
  }
  if (options.removeFromPlayerSoldier && !sniperMode && EnemyAI::PlayerSoldr) {
    if (auto* sphere = EnemyAI::PlayerSoldr->GetComponentInChildren<EnemySightSphere>()) {
      sphere->RemoveFromPlayerSoldier(obj);
    }
  }
}

}  // namespace game
