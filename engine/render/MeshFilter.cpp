#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Reflection.h"

namespace engine {

void FieldIO<MeshRef>::Read(MeshRef& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    Mesh* builtIn = PrimitiveMesh(name);
    if (!builtIn) {
      ctx.Error(path, "unknown built-in mesh \"" + name + "\" (expected one of " + PrimitiveNames() +
                          " or { \"asset\": PATH })");
      return;
    }
    f = builtIn;
    return;
  }
  Object* o = ReadReference(j, typeid(Mesh), ctx, path);
  auto* mesh = dynamic_cast<Mesh*>(o);
  if (o && !mesh) ctx.Error(path, "reference does not name a mesh");
  f = mesh;
}

nlohmann::json FieldIO<MeshRef>::Write(const MeshRef& f) {
  const Mesh* m = f.get();
  if (m && IsPrimitiveMesh(m)) return m->GetName();
  return WriteReference(m);
}

KESTREL_COMPONENT(MeshFilter, Component) { t.Field("mesh", &MeshFilter::sharedMesh); }

}  // namespace engine
