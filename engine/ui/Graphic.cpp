#include "engine/ui/Graphic.h"

#include "engine/scene/Reflection.h"

namespace engine {

Graphic::~Graphic() = default;

KESTREL_COMPONENT(Graphic, Behaviour) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
