/*
 * Registers the turret's rest hold as a field for reflection.
 */
#include "game/vehicles/TankTurret.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(TankTurret, Behaviour) {
  t.Field("TurretToZeroRotation", &TankTurret::TurretToZeroRotation);
}

}  // namespace game
