/*
 * Registers the decal's two references by name with the engine's reflection.
 */
#include "game/weapons/FadeOutDecals.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(FadeOutDecals, Behaviour) {
  t.Field("parentObj", &FadeOutDecals::parentObj);
  t.Field("parentObjTransform", &FadeOutDecals::parentObjTransform);
}

}  // namespace game
