#include "game/weapons/ExplosiveObject.h"

#include "engine/scene/Reflection.h"

namespace game {

void ExplosiveObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  if (hitPoints <= 0 && !detonated) detonated = true;
}

KESTREL_COMPONENT(ExplosiveObject, Behaviour) {
  t.Field("hitPoints", &ExplosiveObject::hitPoints);
  t.Field("detonated", &ExplosiveObject::detonated);
  t.Method("ApplyDamage", &ExplosiveObject::ApplyDamage);
}

}  // namespace game
