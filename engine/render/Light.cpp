/*
 * Ties the content names type, intensity and range to the light's members.
 */
#include "engine/render/Light.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(Light, Behaviour) {
  t.Field("type", &Light::type);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
}

}  // namespace engine
