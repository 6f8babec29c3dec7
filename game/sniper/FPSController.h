#pragma once
// The sniper rig's look controller. For now only what the rifle reads and writes; the look itself
// comes with the rig.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class FPSController : public engine::Behaviour {
 public:
  float stunY = 0;  // pitch kick, decays on the look side
  float sensitivityXMult = 1;
  float sensitivityYMult = 1;
  engine::Vector3 direction{0, 0, 0};  // the last move input
  bool gunShown = true;

  // The rifle model's camera is off while the scope is up.
  virtual void HideGun(bool show);
  // The rig's character-controller velocity (zero without one).
  engine::Vector3 MotorVelocity() const;
};

}  // namespace game
