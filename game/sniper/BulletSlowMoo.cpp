#include "game/sniper/BulletSlowMoo.h"

#include "engine/scene/Reflection.h"

namespace game {

void BulletSlowMoo::Tick() {}

KESTREL_COMPONENT(BulletSlowMoo, Behaviour) {
}

}  // namespace game
