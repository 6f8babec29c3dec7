#include "game/sniper/DamageManager.h"

#include "engine/scene/Reflection.h"

namespace game {

bool DamageManager::ApplyDamage(int /*damage*/) { return false; }

KESTREL_COMPONENT(DamageManager, Behaviour) {
}

}  // namespace game
