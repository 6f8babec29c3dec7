#include "game/vehicles/TankTurret.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(TankTurret, Behaviour) {
  t.Field("Target", &TankTurret::Target);
  t.Field("CameraObj", &TankTurret::CameraObj);
  t.Field("rotator", &TankTurret::rotator);
  t.Field("TurretToZeroRotation", &TankTurret::TurretToZeroRotation);
}

}  // namespace game
