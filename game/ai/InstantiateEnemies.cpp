/*
 * Spawns waves of soldiers, one at a time, and sends each after the player. Setting
 * InstantiateEnemy starts a wave; SpawnOne clears it and has it set again after the wait until the
 * count runs out. With a count of 3, the third spawn schedules no more, and the next Update
 * restores 3 and waits for a new alarm.
 */
#include "game/ai/InstantiateEnemies.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/SoldierContext.h"

namespace game {

// The inspector's count is the wave size; Update restores it from here after counting down.
void InstantiateEnemies::Start() { DefaultEnemyInstantiate = HowManyEnemiesToInstantiate; }

void InstantiateEnemies::Update() {
  if (HowManyEnemiesToInstantiate <= 0) {
    // The next alarm starts a full wave.
    HowManyEnemiesToInstantiate = DefaultEnemyInstantiate;
    return;
  }
  if (InstantiateEnemy) SpawnOne();
}

void InstantiateEnemies::SpawnOne() {
  const engine::Ref<engine::GameObject>* templates[] = {&Enemy1, &Enemy2, &Enemy3};
  // The upper bound is exclusive, so the index is 0, 1 or 2.
  const engine::GameObject& original = **templates[engine::Random::Range(0, 3)];
  EnemiesManager::RunUpdate = false;
  enemy = engine::Instantiate(&original, InstantiatePoint->transform()->position(), engine::kIdentity);
  if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
  // One entry goes with one delayed call. As the delays are equal, soldiers made at 0 and 0.4 s
  // are alerted at 1 and 1.4 s, in that order.
  awaitingAlert_.push_back(enemy);
  Invoke("AlertEnemy", 1);
  HowManyEnemiesToInstantiate -= 1;
  InstantiateEnemy = false;
  if (HowManyEnemiesToInstantiate > 0) Invoke("InstantiateOtherEnemy", WaitToInstantiateOtherEnemy);
}

void InstantiateEnemies::AlertEnemy() {
  if (awaitingAlert_.empty()) return;
  const engine::Ref<engine::GameObject> soldier = awaitingAlert_.front();
  awaitingAlert_.pop_front();
  // A soldier destroyed while waiting is still taken off the queue, so later calls stay matched to
  // their own soldiers.
  if (!soldier) return;
  EnemyAI& ai = *engine::Ref<EnemyAI>(soldier->GetComponent<EnemyAI>());
  CharacterStats& stats = *engine::Ref<CharacterStats>(soldier->GetComponent<CharacterStats>());
  ai.target = soldier::PlayerStats();
  stats.alert = true;
  stats.alertLevel = 100;
  ai.AI_State_Chase();
}

void InstantiateEnemies::InstantiateOtherEnemy() { InstantiateEnemy = true; }

KESTREL_COMPONENT(InstantiateEnemies, Behaviour) {
  using S = InstantiateEnemies;
  t.Field("Enemy1", &S::Enemy1);
  t.Field("Enemy2", &S::Enemy2);
  t.Field("Enemy3", &S::Enemy3);
  t.Field("InstantiateEnemy", &S::InstantiateEnemy);
  t.Field("InstantiatePoint", &S::InstantiatePoint);
  t.Field("HowManyEnemiesToInstantiate", &S::HowManyEnemiesToInstantiate);
  t.Field("DefaultEnemyInstantiate", &S::DefaultEnemyInstantiate);
  t.Field("WaitToInstantiateOtherEnemy", &S::WaitToInstantiateOtherEnemy);
  t.Field("enemy", &S::enemy);
  t.Method("AlertEnemy", &S::AlertEnemy);
  t.Method("InstantiateOtherEnemy", &S::InstantiateOtherEnemy);
}

}  // namespace game
