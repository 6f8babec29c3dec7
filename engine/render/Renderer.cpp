#include "engine/render/Renderer.h"

#include "engine/scene/Reflection.h"

namespace engine {

Renderer::~Renderer() = default;

std::vector<Material*> Renderer::materials() {
  if (instances_.empty()) {
    for (const auto& shared : sharedMaterials) {
      auto copy = std::make_unique<Material>(shared ? shared->GetName() + " (Instance)" : "Default-Material");
      if (shared) copy->CopyPropertiesFrom(*shared);
      instances_.push_back(std::move(copy));
    }
    if (instances_.empty()) instances_.push_back(std::make_unique<Material>("Default-Material"));
  }
  std::vector<Material*> out;
  out.reserve(instances_.size());
  for (const auto& m : instances_) out.push_back(m.get());
  return out;
}

KESTREL_COMPONENT(Renderer, Behaviour) {
  t.Field("sharedMaterials", &Renderer::sharedMaterials);
}
KESTREL_COMPONENT(MeshRenderer, Renderer) {}

}  // namespace engine
