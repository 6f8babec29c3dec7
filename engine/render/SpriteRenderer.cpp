/*
 * Describes the sprite and its tint as content fields beyond Renderer's own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(SpriteRenderer, Renderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
}

}  // namespace engine
