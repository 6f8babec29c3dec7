/*
 * Makes a renderer's own material copies on demand, works out the drawn colour and describes the
 * renderer's content fields. Both methods turn on whether instances_ is empty: until materials()
 * fills it, the drawn colour comes from the content colour or the first shared material;
 * afterwards the first copy carries it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/ColorJson.h"
#include "engine/scene/Reflection.h"

namespace engine {

Renderer::~Renderer() = default;

// The pointers are owned by instances_ and dangle after SetMaterial. Once copies exist, later
// edits to sharedMaterials or color do not reach them.
std::vector<Material*> Renderer::materials() {
  if (instances_.empty()) {
    for (const auto& shared : sharedMaterials) {
      auto copy = std::make_unique<Material>(shared ? shared->GetName() + " (Instance)" : "Default-Material");
      if (shared) copy->CopyPropertiesFrom(*shared);
      instances_.push_back(std::move(copy));
    }
    if (instances_.empty()) instances_.push_back(std::make_unique<Material>("Default-Material"));
    if (color.set) instances_.front()->SetMainColor(color.value);
  }
  std::vector<Material*> out;
  out.reserve(instances_.size());
  for (const auto& m : instances_) out.push_back(m.get());
  return out;
}

Color Renderer::drawnColor() const {
  const Material* m = drawnMaterial();
  Color c{1, 1, 1, 1};
  // The content colour counts just until copies exist; by then it is part of the first copy, where
  // later writes must win.
  if (instances_.empty() && color.set) c = color.value;
  else if (m && m->HasProperty("_Color")) c = m->color();
  if (m)
    if (const Texture* tex = m->mainTexture()) c *= tex->color;
  return c;
}

const FieldKind RendererColor::kFieldKind{
    .read =
        [](const FieldKind&, void* field, const Json& j, LoadContext& ctx, const std::string& path) {
          auto& f = *static_cast<RendererColor*>(field);
          Color c;
          if (!ReadColor(j, c)) {
            ctx.Error(path, "expected [r, g, b] or [r, g, b, a]");
            return;
          }
          f.set = true;
          f.value = c;
        },
    .write =
        [](const FieldKind&, const void* field, Json& out) {
          const auto& f = *static_cast<const RendererColor*>(field);
          if (!f.set) out = nullptr;
          else out = Json::array({f.value.r, f.value.g, f.value.b, f.value.a});
        },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<RendererColor*>(d) = *static_cast<const RendererColor*>(s); },
};

KESTREL_COMPONENT(Renderer, Behaviour) {
  t.Field("sharedMaterials", &Renderer::sharedMaterials);
}
KESTREL_COMPONENT(MeshRenderer, Renderer) {
  // The cast turns a member pointer of Renderer into one of MeshRenderer, the type being
  // described.
  t.Field("color", static_cast<RendererColor MeshRenderer::*>(&Renderer::color));
}

}  // namespace engine
