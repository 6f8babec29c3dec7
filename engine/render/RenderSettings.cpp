/*
 * Defines the shared look values and the hook that restores them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/Statics.h"

namespace engine {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogDensity = 0.01f;
Ref<Material> RenderSettings::skybox;

// The defaults are written both here and in the definitions above, so change them together.
KESTREL_STATICS(RenderSettings) {
  RenderSettings::fog = false;
  RenderSettings::fogColor = Color{0.5f, 0.5f, 0.5f, 1};
  RenderSettings::fogDensity = 0.01f;
  RenderSettings::skybox = nullptr;
}

}  // namespace engine
