#include "game/sniper/GunHanddle.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<GunHanddle> GunHanddle::Instance;

KESTREL_STATICS(GunHanddle) { GunHanddle::Instance = nullptr; }

void GunHanddle::Awake() { Instance = this; }

KESTREL_COMPONENT(GunHanddle, Behaviour) {
  t.Field("Guns", &GunHanddle::Guns);
  t.Field("GunIndex", &GunHanddle::GunIndex);
}

}  // namespace game
