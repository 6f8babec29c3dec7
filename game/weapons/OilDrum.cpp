#include "game/weapons/OilDrum.h"

#include "engine/scene/Reflection.h"

namespace game {

void OilDrum::OilDrumOnFire() {}

KESTREL_COMPONENT(OilDrum, Behaviour) {
  t.Field("NoSlowMoo", &OilDrum::NoSlowMoo);
  t.Method("OilDrumOnFire", &OilDrum::OilDrumOnFire);
}

}  // namespace game
