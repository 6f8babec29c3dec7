/*
 * Makes an enemy that enters a trigger volume count toward losing the level. Start shows the bar
 * object and has the bar emptied one second later. From then on OnTriggerEnter takes a living
 * enemy through a fixed order: mission count, AI lists, death, colliders, and finally the bar,
 * whose filling ends the game. The reset and the trigger both reach the image through BarImage,
 * which throws when the holder component or its Image is missing.
 */
#include "game/sniper/EnemyCollisionBar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/sniper/BarForCompletingAndOverGame.h"

namespace game {

namespace {

template <class T>
void Erase(std::vector<engine::Ref<T>>& list, const T* target) {
  // Entries are matched by pointer identity; a target that is not in the list leaves it unchanged.
  std::erase_if(list, [target](const engine::Ref<T>& r) { return r.raw() == target; });
}

}  // namespace

engine::Image& EnemyCollisionBar::BarImage() {
  auto* holder = BarGameOverAndComplete->GetComponent<BarForCompletingAndOverGame>();
  if (!holder) throw engine::MissingReference("\"" + BarGameOverAndComplete->GetName() + "\" has no fail bar");
  auto* image = holder->Bar->GetComponent<engine::Image>();
  if (!image) throw engine::MissingReference("\"" + holder->Bar->GetName() + "\" has no Image");
  return *image;
}

void EnemyCollisionBar::Start() {
  if (!BarGameOverAndComplete) return;
  BarGameOverAndComplete->SetActive(true);
  // ResetBar is found by its name, so this string has to match the one registered at the bottom.
  Invoke("ResetBar", 1);
}

void EnemyCollisionBar::ResetBar() { BarImage().SetFillAmount(0); }

void EnemyCollisionBar::OnTriggerEnter(engine::Collider* other) {
  if (!engine::Alive(other)) return;
  engine::GameObject* obj = other->gameObject();
  auto* ai = obj->GetComponent<EnemyAI>();
  auto* stats = obj->GetComponent<CharacterStats>();
  // Health is zeroed further down, so a second contact by the same enemy stops here and cannot
  // fill the bar twice.
  if (!ai || !stats || stats->health <= 0) return;

  // Counted as gone, once.
  if (EnemyCount* count = EnemyCount::Instance.get(); count && count->KillAllEnemies && stats->EnemyNotDied) {
    stats->EnemyNotDied = false;
    // On a boss level just the object named "Boss" lowers the counter; other enemies still fill
    // the bar.
    if (!count->BossLevel || obj->GetName() == "Boss") count->Counter -= 1;
    if (engine::Text* left = count->EnemyLeft.get()) left->text = std::to_string(count->Counter);
    if (count->Counter <= 0) count->ActiveObjectivePanel();
  }

  stats->NoDeadSound = true;
  stats->health = 0;
  if (engine::GameObject* pickup = ai->WeaponPickup.get()) pickup->SetActive(true);
  if (EnemiesManager* manager = EnemiesManager::instance.get()) {
    // The AI leaves the update lists before KillCharacter runs.
    Erase(manager->overrideUpdateOrder, ai);
    Erase(manager->toTick, ai);
  }
  if (engine::Animator* animator = obj->GetComponent<engine::Animator>()) animator->SetBool("Stealth", true);
  if (EnemiesManager* manager = EnemiesManager::instance.get()) Erase(manager->AllEnemies, ai);
  stats->KillCharacter();
  if (obj->GetName() != "Boss") engine::Destroy(ai->Head->GetComponent<engine::CapsuleCollider>());
  for (const auto& after : ai->AfterDeadCollider) {
    if (auto* capsule = after->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
  }

  engine::Image& bar = BarImage();
  // With fillAmount at 0.25 the fourth escape brings the bar to 1 and the game is over.
  bar.SetFillAmount(bar.fillAmount() + fillAmount);
  if (bar.fillAmount() >= 1) GameOverAndCompleteHandler::Instance->GameOverFunc();
}

KESTREL_COMPONENT(EnemyCollisionBar, Behaviour) {
  using M = EnemyCollisionBar;
  t.Field("BarGameOverAndComplete", &M::BarGameOverAndComplete);
  t.Field("fillAmount", &M::fillAmount);
  t.Method("ResetBar", &M::ResetBar);
}

}  // namespace game
