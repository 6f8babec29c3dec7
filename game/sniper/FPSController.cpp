#include "game/sniper/FPSController.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void FPSController::HideGun(bool show) { gunShown = show; }

engine::Vector3 FPSController::MotorVelocity() const {
  auto* motor = GetComponent<engine::CharacterController>();
  return motor ? motor->velocity() : engine::Vector3{0, 0, 0};
}

KESTREL_COMPONENT(FPSController, Behaviour) {
  t.Field("stunY", &FPSController::stunY);
  t.Field("sensitivityXMult", &FPSController::sensitivityXMult);
  t.Field("sensitivityYMult", &FPSController::sensitivityYMult);
}

}  // namespace game
