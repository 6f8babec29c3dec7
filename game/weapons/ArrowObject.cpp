#include "game/weapons/ArrowObject.h"

#include "engine/scene/Reflection.h"

namespace game {

void ArrowObject::InitializeProjectile() {}

KESTREL_COMPONENT(ArrowObject, Behaviour) {
  t.Field("damageAdd", &ArrowObject::damageAdd);
  t.Field("damageAddAmt", &ArrowObject::damageAddAmt);
  t.Field("velFactor", &ArrowObject::velFactor);
  t.Field("objectPoolIndex", &ArrowObject::objectPoolIndex);
  t.Field("visibleDelay", &ArrowObject::visibleDelay);
  t.Field("falling", &ArrowObject::falling);
  t.Method("InitializeProjectile", &ArrowObject::InitializeProjectile);
}

}  // namespace game
