/*
 * Carries out the steps that PlayerDead and PlayerDead1 have in common, skipping each object or
 * animator that is absent. Both call DeathSteps first and LevelLost after a delay.
 */
#include "game/vehicles/gun/GunnerDeath.h"

#include "engine/anim/Animator.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game::gunner {

void DeathSteps(engine::Behaviour& self, engine::GameObject* controls, engine::GameObject* animationControl,
                engine::GameObject* gunner) {
  if (controls) controls->SetActive(false);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->PlayerDieSoundEffect();
  if (animationControl) {
    if (auto* animator = animationControl->GetComponent<engine::Animator>()) animator->SetBool("Die", true);
  }
  if (gunner) {
    if (auto* animator = gunner->GetComponent<engine::Animator>()) animator->Play("Death");
  }
  // Emplacements track only characters tagged "Player".
  self.gameObject()->tag = "Untagged";
  // The layer is reset along with the tag, because rays filter by layer mask and do not look at
  // tags.
  self.gameObject()->layer = 0;
}

void LevelLost() {
  if (GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get()) handler->GameOverFunc();
}

}  // namespace game::gunner
