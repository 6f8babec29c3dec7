#pragma once
// Renderers as state: whether the object is drawn, and its materials.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

struct FieldKind;

// Content's "color" on a renderer: the main colour of its own material, given to that copy when
// it is made. Unset, the copies keep the shared materials' colours.
struct RendererColor {
  bool set = false;
  Color value{1, 1, 1, 1};

  // As a described field: [r, g, b] or [r, g, b, a]; written as null while unset.
  static const FieldKind kFieldKind;
};

class Renderer : public Behaviour {
 public:
  ~Renderer() override = 0;

  // Editor: the material assets the renderer starts from.
  std::vector<Ref<Material>> sharedMaterials;
  RendererColor color;  // content field "color"

  // The renderer's own copies of its shared materials, made on first use: writing to them leaves
  // the shared assets (and every other renderer) alone. A renderer without materials gets one.
  std::vector<Material*> materials();
  Material* material() { return materials().front(); }
  // Gives the renderer one material in place of its own (its copies and content colour are dropped).
  void SetMaterial(const Ref<Material>& shared) {
    sharedMaterials.assign(1, shared);
    instances_.clear();
    color.set = false;
  }
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

  // What is drawn, read without making copies: the first own copy when there is one, else the
  // first shared material (null when neither).
  const Material* drawnMaterial() const {
    return instances_.empty() ? sharedMaterial() : instances_.front().get();
  }
  // The drawn colour: the drawn material's main colour (white when it has none; the content
  // colour when no copy is made yet) times its main texture's colour.
  Color drawnColor() const;

 private:
  std::vector<std::unique_ptr<Material>> instances_;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
