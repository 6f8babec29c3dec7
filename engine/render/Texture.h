#pragma once
// A texture as state: its name and a flat colour standing in for its pixels. Loaded from
// "content/<path>.texture.json" ({"color": [r, g, b, a]}).
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

// How a texture is sampled when drawn.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Object {
 public:
  Texture() = default;
  explicit Texture(const std::string& textureName) { SetName(textureName); }

  Color color{1, 1, 1, 1};
  FilterMode filterMode = FilterMode::Bilinear;
};

}  // namespace engine
