/*
 * Registers the waypoint list by name with the engine's reflection.
 */
#include "game/ai/WaypointGroup.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

KESTREL_COMPONENT(WaypointGroup, Behaviour) {
  t.Field("wayPoints", &WaypointGroup::wayPoints);
}

}  // namespace game
