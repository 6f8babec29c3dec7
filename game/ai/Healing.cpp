/*
 * Fills a bar a little with each call and, once it is full, finishes the heal a single time: it
 * hides the prompts, tells the hostage and swaps the colliders. Healed then blocks any further
 * filling.
 */
#include "game/ai/Healing.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/ai/InjuredHostage.h"
#include "game/missions/ButtonController.h"

namespace game {

void Healing::HealingProcess() {
  if (PlayerSpeak_DuringHealing) PlayerSpeak_DuringHealing->SetActive(true);
  if (Healed) return;
  // The bar is the one bomb planting uses; looking away leaves its fill where it was.
  engine::GameObject& barObj = *ButtonController::Instance->PlantingBombBar;
  barObj.SetActive(true);
  engine::Image& bar = *engine::Ref<engine::Image>(barObj.GetComponent<engine::Image>());
  // The fill lives in the bar itself, not in this class. A speed of 0.25 takes four seconds of
  // calls.
  bar.SetFillAmount(bar.fillAmount() + speed * engine::Time::deltaTime);
  if (bar.fillAmount() < 1) return;

  if (HUD) HUD->SetActive(false);
  transform()->GetChild(0)->gameObject()->SetActive(false);  // the hint
  engine::Transform& stretcher = *engine::Ref<engine::Transform>(transform()->parent());
  // Relies on the scene layout: the hostage must be the first child of this object's parent.
  engine::Ref<InjuredHostage>(stretcher.GetChild(0)->GetComponent<InjuredHostage>())->Healed();
  // Emptied before hiding, or the next user of the shared bar would start with it full.
  bar.SetFillAmount(0);
  barObj.SetActive(false);
  Healed = true;
  // With its collider off the use ray no longer finds the hostage.
  engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>())->SetEnabled(false);
  for (const auto& collider : BoxColliders)
    if (collider) collider->SetEnabled(false);
  // Comes after the loop, so this collider ends up enabled even if it is also in the list.
  if (StraicherCollider) StraicherCollider->SetEnabled(true);
}

KESTREL_COMPONENT(Healing, Behaviour) {
  t.Field("Healed", &Healing::Healed);
  t.Field("speed", &Healing::speed);
  t.Field("HUD", &Healing::HUD);
  t.Field("BoxColliders", &Healing::BoxColliders);
  t.Field("StraicherCollider", &Healing::StraicherCollider);
  t.Field("PlayerSpeak_DuringHealing", &Healing::PlayerSpeak_DuringHealing);
  t.Method("HealingProcess", &Healing::HealingProcess);
}

}  // namespace game
