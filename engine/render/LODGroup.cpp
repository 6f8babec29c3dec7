/*
 * Holds a forced detail level for an object, settable by game code and through reflection; any
 * negative index clears it.
 */
#include "engine/render/LODGroup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

namespace engine {

void LODGroup::ForceLOD(int index) {
  if (index < 0) {
    forced_ = -1;
    return;
  }
  // Levels run from 0 to lodCount - 1; a refused index leaves the earlier choice in force.
  if (index >= lodCount) {
    Log::Warning("LODGroup on \"" + GetName() + "\": no level " + std::to_string(index) + " (it has " +
                 std::to_string(lodCount) + ")");
    return;
  }
  forced_ = index;
}

KESTREL_COMPONENT(LODGroup, Behaviour) {
  t.Field("lodCount", &LODGroup::lodCount);
  t.Method("ForceLOD", &LODGroup::ForceLOD);
}

}  // namespace engine
