#include "game/ai/EnemyAI.h"

#include "engine/scene/Reflection.h"

namespace game {

void EnemyAI::LessUpdate() {}

KESTREL_COMPONENT(EnemyAI, Behaviour) {
  t.Field("SlowMoo", &EnemyAI::SlowMoo);
  t.Field("SlowMooSequence2", &EnemyAI::SlowMooSequence2);
  t.Field("GunInteriorShow", &EnemyAI::GunInteriorShow);
}

}  // namespace game
