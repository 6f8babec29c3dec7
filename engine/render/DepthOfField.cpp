/*
 * Describes the effect's settings to reflection, pairing a text name with each member pointer.
 */
#include "engine/render/DepthOfField.h"

#include "engine/scene/Reflection.h"

namespace engine {

// A field added to the class needs its own line here.
KESTREL_COMPONENT(DepthOfField, Behaviour) {
  t.Field("focus", &DepthOfField::focus);
  t.Field("aperture", &DepthOfField::aperture);
  t.Field("blurAmount", &DepthOfField::blurAmount);
  t.Field("bloomSoftness", &DepthOfField::bloomSoftness);
}

}  // namespace engine
