#include "game/sniper/Gun.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<Gun> Gun::Instance;

KESTREL_STATICS(Gun) {
  Gun::Instance = nullptr;
}

KESTREL_COMPONENT(Gun, Behaviour) {
}

}  // namespace game
