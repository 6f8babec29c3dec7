#pragma once
// A font as state: the texture its glyphs are drawn from, whose sampling a game may change
// (nearest-point for scripts that blur when smoothed). Loaded from "content/<path>.font.json":
//   {"filterMode": "Bilinear"}   ("Point", "Bilinear" or "Trilinear"; Bilinear when omitted)
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {

class Font : public Object {
 public:
  Font() = default;
  explicit Font(const std::string& fontName);

  Texture& glyphTexture() { return texture_; }
  const Texture& glyphTexture() const { return texture_; }

 private:
  Texture texture_;
};

}  // namespace engine
