#pragma once
// Renderers as state: whether the object is drawn, and its materials.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  ~Renderer() override = 0;

  // Editor: the material assets the renderer starts from.
  std::vector<Ref<Material>> sharedMaterials;

  // The renderer's own copies of its shared materials, made on first use: writing to them leaves
  // the shared assets (and every other renderer) alone. A renderer without materials gets one.
  std::vector<Material*> materials();
  Material* material() { return materials().front(); }
  // Gives the renderer one material in place of its own (its copies are dropped).
  void SetMaterial(const Ref<Material>& shared) {
    sharedMaterials.assign(1, shared);
    instances_.clear();
  }
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

 private:
  std::vector<std::unique_ptr<Material>> instances_;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
