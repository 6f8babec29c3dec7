/*
 * Registers the head marker and its HitOnHead field for reflection.
 */
#include "game/ai/EnemyHead.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(EnemyHead, Behaviour) {
  t.Field("HitOnHead", &EnemyHead::HitOnHead);
}

}  // namespace game
