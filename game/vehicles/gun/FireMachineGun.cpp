/*
 * Turns press and release of a button into one static flag that TurretFiring polls each frame, so
 * gun and button need no reference to each other.
 */
#include "game/vehicles/gun/FireMachineGun.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

bool FireMachineGun::Fire = false;

KESTREL_STATICS(FireMachineGun) { FireMachineGun::Fire = false; }

void FireMachineGun::OnPointerDown() { Fire = true; }

void FireMachineGun::OnPointerUp() { Fire = false; }

KESTREL_COMPONENT(FireMachineGun, Behaviour) {
  t.Method("OnPointerDown", &FireMachineGun::OnPointerDown);
  t.Method("OnPointerUp", &FireMachineGun::OnPointerUp);
}

}  // namespace game
