#include "game/ai/CharacterStats.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(CharacterStats, Behaviour) {
  t.Field("health", &CharacterStats::health);
  t.Field("MainObjective", &CharacterStats::MainObjective);
}

}  // namespace game
