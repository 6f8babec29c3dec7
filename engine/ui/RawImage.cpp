/*
 * Registers RawImage with its texture as a content field.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(RawImage, Graphic) {
  t.Field("texture", &RawImage::texture);
}

}  // namespace engine
