#include "engine/render/Renderer.h"

#include "engine/render/ColorJson.h"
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
  if (instances_.empty() && color.set) c = color.value;
  else if (m && m->HasProperty("_Color")) c = m->color();
  if (m)
    if (const Texture* tex = m->mainTexture()) c *= tex->color;
  return c;
}

void FieldIO<RendererColor>::Read(RendererColor& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  Color c;
  if (!ReadColor(j, c)) {
    ctx.Error(path, "expected [r, g, b] or [r, g, b, a]");
    return;
  }
  f.set = true;
  f.value = c;
}

nlohmann::json FieldIO<RendererColor>::Write(const RendererColor& f) {
  if (!f.set) return nullptr;
  return nlohmann::json::array({f.value.r, f.value.g, f.value.b, f.value.a});
}

KESTREL_COMPONENT(Renderer, Behaviour) {
  t.Field("sharedMaterials", &Renderer::sharedMaterials);
}
KESTREL_COMPONENT(MeshRenderer, Renderer) {
  t.Field("color", static_cast<RendererColor MeshRenderer::*>(&Renderer::color));
}

}  // namespace engine
