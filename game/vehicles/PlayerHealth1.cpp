#include "game/vehicles/PlayerHealth1.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

engine::Ref<PlayerHealth1> PlayerHealth1::Instance;

KESTREL_STATICS(PlayerHealth1) { PlayerHealth1::Instance = nullptr; }

namespace {
constexpr float kHitLoss = 0.05f;  // twenty hits from a full bar
}

void PlayerHealth1::Start() { Instance = this; }

void PlayerHealth1::ReduceHealth() {
  // A shell hit never takes the shell's own contact handling down with it.
  try {
    HealthBar->SetFillAmount(HealthBar->fillAmount() - kHitLoss);
    if (HealthBar->fillAmount() > 0) return;
    if (isReviving) {
      ReviveObj->SetActive(true);
      return;
    }
    if (GameOverAndCompleteHandler::Instance) GameOverAndCompleteHandler::Instance->GameOverFunc();
    Die = true;
  } catch (...) {
    // The hit is lost, the shell carries on.
  }
}

KESTREL_COMPONENT(PlayerHealth1, Behaviour) {
  t.Field("HealthBar", &PlayerHealth1::HealthBar);
  t.Field("Die", &PlayerHealth1::Die);
  t.Field("ReviveObj", &PlayerHealth1::ReviveObj);
  t.Field("isReviving", &PlayerHealth1::isReviving);
  t.Method("ReduceHealth", &PlayerHealth1::ReduceHealth);
}

}  // namespace game
