#include "game/missions/ButtonController.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<ButtonController> ButtonController::Instance;

KESTREL_STATICS(ButtonController) { ButtonController::Instance = nullptr; }

void ButtonController::Awake() { Instance = this; }

void ButtonController::CloseButtonForUnderstandingAmmoLessLogic() {
  for (auto* obj : {UnderstandingEarnBullets.get(), UnderstandingChangeGun.get(), Hand_EarnBullets.get(), Hand_ChangeGun.get()})
    if (obj) obj->SetActive(false);
}

KESTREL_COMPONENT(ButtonController, Behaviour) {
  t.Field("HealthbarObj", &ButtonController::HealthbarObj);
  t.Field("AmmoObj", &ButtonController::AmmoObj);
  t.Field("RemainingBullets", &ButtonController::RemainingBullets);
  t.Field("CurrentBullets", &ButtonController::CurrentBullets);
  t.Field("GernadeText", &ButtonController::GernadeText);
  t.Field("WatchAddButtonObj", &ButtonController::WatchAddButtonObj);
  t.Field("EarnGrenadeButtonObj", &ButtonController::EarnGrenadeButtonObj);
  t.Field("EarnHealthButtonObj", &ButtonController::EarnHealthButtonObj);
  t.Field("EarnBullets_ButtonShow", &ButtonController::EarnBullets_ButtonShow);
  t.Field("EarnGernade_ButtonShow", &ButtonController::EarnGernade_ButtonShow);
  t.Field("EarnHealth_ButtonShow", &ButtonController::EarnHealth_ButtonShow);
  t.Field("UnderstandingEarnBullets", &ButtonController::UnderstandingEarnBullets);
  t.Field("UnderstandingChangeGun", &ButtonController::UnderstandingChangeGun);
  t.Field("Hand_EarnBullets", &ButtonController::Hand_EarnBullets);
  t.Field("Hand_ChangeGun", &ButtonController::Hand_ChangeGun);
  t.Field("PickUpText", &ButtonController::PickUpText);
  t.Field("PlantingBombBar", &ButtonController::PlantingBombBar);
  t.Field("BombBeemObj", &ButtonController::BombBeemObj);
  t.Field("ZoomButtonObj", &ButtonController::ZoomButtonObj);
  t.Field("RunButtonObj", &ButtonController::RunButtonObj);
  t.Field("RunTexture", &ButtonController::RunTexture);
  t.Field("WalkTexture", &ButtonController::WalkTexture);
  t.Field("SecondFireButtonObj", &ButtonController::SecondFireButtonObj);
  t.Field("AimToRunButtonObj", &ButtonController::AimToRunButtonObj);
  t.Field("Dog", &ButtonController::Dog);
  t.Field("TimeSlow", &ButtonController::TimeSlow);
  t.Method("CloseButtonForUnderstandingAmmoLessLogic", &ButtonController::CloseButtonForUnderstandingAmmoLessLogic);
}

}  // namespace game
