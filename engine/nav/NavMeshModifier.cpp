/*
 * Registers the modifier's three settings for reflection, each under its own name; no logic lives
 * here.
 */
#include "engine/nav/NavMeshModifier.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(NavMeshModifier, Behaviour) {
  t.Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
  t.Field("overrideArea", &NavMeshModifier::overrideArea);
  t.Field("area", &NavMeshModifier::area);
}

}  // namespace engine
