#include "engine/ui/Text.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(Text, Graphic) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
}

}  // namespace engine
