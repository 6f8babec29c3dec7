/*
 * Registers a wave's counts, loads, delays and templates with the engine's reflection under their
 * member names.
 */
#include "game/ai/MultiDimensionalInt.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_RECORD(MultiDimensionalInt) {
  t.Field("NpcCounts", &MultiDimensionalInt::NpcCounts);
  t.Field("NpcLoads", &MultiDimensionalInt::NpcLoads);
  t.Field("NpcDelay", &MultiDimensionalInt::NpcDelay);
  t.Field("NpcTypes", &MultiDimensionalInt::NpcTypes);
}

}  // namespace game
