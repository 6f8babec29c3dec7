#include "engine/render/Renderer.h"

#include "engine/scene/Reflection.h"

namespace engine {

Renderer::~Renderer() = default;

KESTREL_COMPONENT(Renderer, Behaviour) {}
KESTREL_COMPONENT(MeshRenderer, Renderer) {}

}  // namespace engine
