/*
 * Only describes the two fields, so that scene data can fill them.
 */
#include "game/vehicles/truck/PathScript3.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(PathScript3, Behaviour) {
  t.Field("path", &PathScript3::path);
  t.Field("RayColor", &PathScript3::RayColor);
}

}  // namespace game
