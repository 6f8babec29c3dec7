/*
 * Registers GraphicRaycaster as a component with no content fields of its own.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(GraphicRaycaster, Behaviour) {}

}  // namespace engine
