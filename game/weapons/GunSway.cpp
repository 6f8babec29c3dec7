#include "game/weapons/GunSway.h"

#include "engine/scene/Reflection.h"

namespace game {

void GunSway::Init() {}
void GunSway::Tick() {}

KESTREL_COMPONENT(GunSway, Behaviour) {
  t.Field("localSide", &GunSway::localSide);
  t.Field("localRaise", &GunSway::localRaise);
}

}  // namespace game
