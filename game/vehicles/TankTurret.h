#pragma once
// The player tank's turret. For now only the hold at rest that cinematics and the intro level
// set; the aiming comes with the tanks.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class TankTurret : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;      // the aim marker
  engine::Ref<engine::GameObject> CameraObj;  // the tank camera; the hull steers relative to it
  engine::Ref<engine::Transform> rotator;     // the turret's yaw part
  bool TurretToZeroRotation = false;  // held at its rest yaw, the gun still
};

}  // namespace game
