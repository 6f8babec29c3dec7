#include "game/weapons/MineExplosion.h"

#include "engine/scene/Reflection.h"

namespace game {

void MineExplosion::ApplyDamage(float /*damage*/) { detonated = true; }

KESTREL_COMPONENT(MineExplosion, Behaviour) {
  t.Field("detonated", &MineExplosion::detonated);
  t.Method("ApplyDamage", &MineExplosion::ApplyDamage);
}

}  // namespace game
