/*
 * Registers the markers' common base, exposing poiType to reflection.
 */
#include "game/ai/POI_Base.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(POI_Base, Behaviour) { t.Field("poiType", &POI_Base::poiType); }

}  // namespace game
