#pragma once
// A 2D sprite drawn in the world: its sprite and its tint (alpha included).
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color{1, 1, 1, 1};  // the sprite's tint; not the material colour of other renderers
};

}  // namespace engine
