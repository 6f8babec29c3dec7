#pragma once
// A texture as state: its name and a flat colour standing in for its pixels. Loaded from
// "content/<path>.texture.json" ({"color": [r, g, b, a], "width": 64, "height": 64,
// "shape": "fill" | "cross" | "scope"}, all optional).
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

// How a texture is sampled when drawn.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// What the picture is, for the window to draw: a flat fill, a thin cross, or a scope's view (dark
// outside a clear circle, with a thin cross).
enum class TextureShape { Fill = 0, Cross = 1, Scope = 2 };

class Texture : public Object {
 public:
  Texture() = default;
  explicit Texture(const std::string& textureName) { SetName(textureName); }

  Color color{1, 1, 1, 1};
  FilterMode filterMode = FilterMode::Bilinear;
  int width = 64;  // pixels
  int height = 64;
  TextureShape shape = TextureShape::Fill;
};

}  // namespace engine
