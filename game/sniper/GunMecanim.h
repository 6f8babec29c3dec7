#pragma once
// The rifle whose bolt and reload run on an animator state machine (optionally mirrored on a
// second one, the arms). The rifles of the game are of this kind.
#include "game/sniper/Gun.h"

namespace engine {
class Animator;
}

namespace game {

class GunMecanim : public Gun {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> animator2;
  engine::Ref<engine::GameObject> GunInteriorCamera;

  void Start() override;
  void UpdateGun() override;
  void ShootAnimation() override;

  // Events of the gun-interior sequence.
  void SlowTime();
  void NormalTime();
  void CameraNearClippingPlane_Increase();
  void CameraNearClippingPlaneDegrease();

 private:
  void Trigger(const char* name);
};

}  // namespace game
