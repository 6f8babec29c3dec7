/*
 * Registers the on-screen button component with its buttonName field for reflection.
 */
#include "engine/packages/touch_controls/TouchButton.h"

#include "engine/scene/Reflection.h"

namespace engine::touch {

KESTREL_COMPONENT(TouchButton, Behaviour) { t.Field("buttonName", &TouchButton::buttonName); }

}  // namespace engine::touch
