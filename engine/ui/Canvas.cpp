/*
 * Registers Canvas as a component with no content fields of its own.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(Canvas, Behaviour) {}

}  // namespace engine
