#include "game/vehicles/TankShellSlowMoo.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(TankShellSlowMoo, Behaviour) {
  t.Field("hitTransform", &TankShellSlowMoo::hitTransform);
  t.Field("ExplosionParticle", &TankShellSlowMoo::ExplosionParticle);
  t.Field("TankExplosion", &TankShellSlowMoo::TankExplosion);
  t.Field("shootingForce", &TankShellSlowMoo::shootingForce);
  t.Field("hitPoint", &TankShellSlowMoo::hitPoint);
}

}  // namespace game
