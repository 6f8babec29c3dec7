// The HUD grenade button and the grenade key: a press switches to the frag grenade (slot 0), the
// switch throws it a second later, the armoury switches back 0.8 s after the throw and re-arms the
// button 1 s after that. Also the rewarded refill and the tutorial's grenade step.
#include <string>

#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/InputControl.h"
#include "game/story/PlayerSound.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

engine::GameObject* TutorialObject(const TutorialHandling& tutorial, int i) {
  return i < static_cast<int>(tutorial.TutorialObjs.size()) ? tutorial.TutorialObjs[i].get() : nullptr;
}

void Hide(const engine::Ref<engine::GameObject>& obj) {
  if (obj) obj->SetActive(false);
}

}  // namespace

engine::Button* PlayerWeapons::GrenadeButton() const {
  return GernadeButton ? GernadeButton->GetComponent<engine::Button>() : nullptr;
}

void PlayerWeapons::GernadeThrow() {
  const WeaponBehavior* grenade = SlotWeapon(0);
  const int grenades = grenade ? grenade->ammo : 0;
  engine::Button* button = GrenadeButton();
  // A switch that would be refused throws nothing, so the press must not take the button away.
  if (grenades >= 2 && button && button->interactable && !SwitchRefused(0, false)) {
    if (InputComponent && InputComponent->sprintHold) {
      RunningDefault = true;
      InputComponent->sprintHold = false;
    } else {
      RunningDefault = false;
    }
    if (InputControl::Instance) InputControl::Instance->Unzoom();
    if (PlayerSound::Instance) PlayerSound::Instance->GrenadePlayerSpeak();
    button->interactable = false;
    if (TutorialHandling* tutorial = TutorialHandling::Instance.get(); tutorial && tutorial->Gernade) {
      if (engine::GameObject* hint = TutorialObject(*tutorial, 8)) hint->SetActive(false);
      Invoke("TutorialDogAttackButton", 0);
    }
    StartCoroutine(SelectWeapon(0, false, false));
  }
  if (grenades <= 1) {
    ButtonController* hud = ButtonController::Instance.get();
    if (hud && hud->EarnGrenadeButtonObj && hud->EarnGernade_ButtonShow) hud->EarnGrenadeButtonObj->SetActive(true);
  }
}

void PlayerWeapons::ThrowGernade() {
  if (InputControl* input = InputComponent.get()) {
    input->firePress = true;
    input->fireHold = true;
    input->fireModePress = true;
  }
  if (WeaponBehavior* inHand = GetComponentInChildren<WeaponBehavior>()) inHand->Fire();
  CancelInvoke("WeaponChangeAfterGernadeThrow");
  Invoke("WeaponChangeAfterGernadeThrow", 0.8f);
  const WeaponBehavior* grenade = SlotWeapon(0);
  if (grenade && grenade->ammo <= 0) {
    CancelInvoke("DeactiveGrenadeButtonObj");
    if (ButtonController* hud = ButtonController::Instance.get()) {
      Hide(hud->WatchAddButtonObj);
      Hide(hud->EarnHealthButtonObj);
    }
    Invoke("DeactiveGrenadeButtonObj", 10.0f);
  }
}

void PlayerWeapons::WeaponChangeAfterGernadeThrow() {
  GernadeIsThrowing = false;
  if (!gameObject()->activeInHierarchy()) return;
  // The grenade is gone: an off-hand pull (the grenade key) is over too, or it would refuse the
  // switch back and leave the player holding an empty hand.
  pullGrenadeState = false;
  grenadeThrownState = false;
  offhandThrowActive = false;
  ChangeWeaponAfterGrenade = true;
  StartCoroutine(SelectWeapon(PreviousWeaponIndex, false, false));
  Invoke("ActiveGernadeButton", 1.0f);
}

void PlayerWeapons::ActiveGernadeButton() {
  if (RunningDefault && InputComponent) InputComponent->sprintHold = true;
  if (engine::Button* button = GrenadeButton()) button->interactable = true;
}

void PlayerWeapons::DeactiveGrenadeButtonObj() {
  if (ButtonController* hud = ButtonController::Instance.get()) Hide(hud->EarnGrenadeButtonObj);
}

void PlayerWeapons::SemiAutoAdjust() {
  if (WeaponBehavior* inHand = SlotWeapon(currentWeapon)) inHand->semiAuto = semiAuto;
}

void PlayerWeapons::TutorialDogAttackButton() {
  TutorialHandling* tutorial = TutorialHandling::Instance.get();
  if (!tutorial) return;
  tutorial->DeactiveAllButtons();
  tutorial->Gernade = false;
  tutorial->Jump = false;
  tutorial->WalkRun = false;
  tutorial->ZoomButton = false;
  tutorial->GameComplete = true;
  tutorial->OnlyOnceTrue();
  if (engine::GameObject* next = TutorialObject(*tutorial, 12)) next->SetActive(false);
  if (engine::GameObject* dogButton = TutorialObject(*tutorial, 11)) {
    if (auto* button = dogButton->GetComponent<engine::Button>()) {
      button->colors.normalColor = engine::Color(1, 1, 1, 0);
      button->interactable = false;
    }
    dogButton->SetActive(false);
  }
}

void PlayerWeapons::Add3Gernade() {
  if (WeaponBehavior* grenade = SlotWeapon(0)) grenade->ammo += 3;
  // The button shows the refill's three, whatever was left before it.
  if (GernadeButton)
    if (auto* count = GernadeButton->GetComponentInChildren<engine::Text>(true)) count->text = std::string(1, '3');
}

}  // namespace game
