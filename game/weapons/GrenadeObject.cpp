#include "game/weapons/GrenadeObject.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(GrenadeObject, Behaviour) {
  t.Field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt);
}

}  // namespace game
