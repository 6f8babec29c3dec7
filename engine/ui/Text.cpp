/*
 * Registers the text's content fields under the names used in content; it holds no behaviour.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(Text, Graphic) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("font", &Text::font);
  t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
}

}  // namespace engine
