#include "game/weapons/BreakableObject.h"

#include "engine/scene/Reflection.h"

namespace game {

void BreakableObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  if (hitPoints <= 0) broken = true;
}

KESTREL_COMPONENT(BreakableObject, Behaviour) {
  t.Field("hitPoints", &BreakableObject::hitPoints);
  t.Field("broken", &BreakableObject::broken);
  t.Method("ApplyDamage", &BreakableObject::ApplyDamage);
}

}  // namespace game
