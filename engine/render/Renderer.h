#pragma once
// Renderers as state: whether the object is drawn.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  ~Renderer() override = 0;

  Ref<Material> material;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
