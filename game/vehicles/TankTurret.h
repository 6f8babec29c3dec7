#pragma once
// The player tank's turret. For now only the hold at rest that cinematics and the intro level
// set; the aiming comes with the tanks.
#include "engine/scene/Component.h"

namespace game {

class TankTurret : public engine::Behaviour {
 public:
  bool TurretToZeroRotation = false;  // held at its rest yaw, the gun still
};

}  // namespace game
