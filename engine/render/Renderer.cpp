#include "engine/render/Renderer.h"

#include "engine/scene/Reflection.h"

namespace engine {

Renderer::~Renderer() = default;

KESTREL_COMPONENT(Renderer, Behaviour) { t.Field("material", &Renderer::material); }
KESTREL_COMPONENT(MeshRenderer, Renderer) {}

}  // namespace engine
