/*
 * Registers six link fields with reflection by name; the component has no logic of its own, and
 * NavSystem holds the references to the links.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

KESTREL_COMPONENT(OffMeshLink, Behaviour) {
  t.Field("startTransform", &OffMeshLink::startTransform);
  t.Field("endTransform", &OffMeshLink::endTransform);
  t.Field("biDirectional", &OffMeshLink::biDirectional);
  t.Field("costOverride", &OffMeshLink::costOverride);
  t.Field("area", &OffMeshLink::area);
  t.Field("activated", &OffMeshLink::activated);
}

}  // namespace engine
