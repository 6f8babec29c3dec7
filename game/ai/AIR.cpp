#include "game/ai/AIR.h"

#include "engine/scene/Reflection.h"

namespace game {

void AIR::CommandNPC() {}

KESTREL_COMPONENT(AIR, Behaviour) {
  t.Field("factionNum", &AIR::factionNum);
  t.Field("followOnUse", &AIR::followOnUse);
}

}  // namespace game
