#include "game/ai/EnemyHead.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(EnemyHead, Behaviour) {
}

}  // namespace game
