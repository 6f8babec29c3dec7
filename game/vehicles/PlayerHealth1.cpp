#include "game/vehicles/PlayerHealth1.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

engine::Ref<PlayerHealth1> PlayerHealth1::Instance;

KESTREL_STATICS(PlayerHealth1) { PlayerHealth1::Instance = nullptr; }

namespace {
constexpr float kPlayerTankHitLoss = 0.05f;        // twenty hits from a full bar
constexpr float kRefillOfferAt = 0.4f;   // the rewarded refill is offered from here down
}  // namespace

void PlayerHealth1::Start() { Instance = this; }

void PlayerHealth1::ReduceHealth() {
  // The enemies fire on at a tank that is out; the level is lost once, not again on every hit.
  if (gameOver_) return;
  // A shell hit never takes the shell's own contact handling down with it.
  try {
    if (PlayerHitSound && engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1) PlayerHitSound->SetActive(true);
    HealthBar->SetFillAmount(HealthBar->fillAmount() - kPlayerTankHitLoss);
    // A tank scene without the button script still dies: only the refill offer needs it.
    ButtonScript* buttons = ButtonScript::Instance.get();
    const bool offerRefill = buttons && buttons->EarnTankHealth_ButtonShow;
    if (HealthBar->fillAmount() <= kRefillOfferAt && offerRefill) buttons->WatchAddButton->SetActive(true);
    if (HealthBar->fillAmount() > 0) return;
    if (isReviving) {
      ReviveObj->SetActive(true);
      return;
    }
    if (offerRefill) buttons->WatchAddButton->SetActive(false);
    if (engine::Transform* frame = HealthBar->transform()->parent()) {
      if (auto* image = frame->GetComponent<engine::Image>()) image->SetEnabled(false);
    }
    if (GameOverAndCompleteHandler::Instance) GameOverAndCompleteHandler::Instance->GameOverFunc();
    gameOver_ = true;
    Die = true;
  } catch (...) {
    // The hit is lost, the shell carries on.
  }
}

KESTREL_COMPONENT(PlayerHealth1, Behaviour) {
  t.Field("HealthBar", &PlayerHealth1::HealthBar);
  t.Field("Die", &PlayerHealth1::Die);
  t.Field("PlayerHitSound", &PlayerHealth1::PlayerHitSound);
  t.Field("ReviveObj", &PlayerHealth1::ReviveObj);
  t.Field("isReviving", &PlayerHealth1::isReviving);
  t.Method("ReduceHealth", &PlayerHealth1::ReduceHealth);
}

}  // namespace game
