#pragma once
// The scene's global look: fog and the sky material. Back to the defaults below for every new
// world (with the other statics).
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"

namespace engine {

class RenderSettings {
 public:
  static bool fog;              // false
  static Color fogColor;        // mid grey (0.5, 0.5, 0.5, 1)
  static float fogDensity;      // 0.01
  static Ref<Material> skybox;  // none
};

}  // namespace engine
