/*
 * Reads, writes and copies a mesh field that content gives either as a built-in mesh's name or as
 * a reference. MeshRef::kFieldKind bundles the three operations.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Reflection.h"

namespace engine {

namespace {
void ReadMesh(MeshRef& f, const Json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    Mesh* builtIn = PrimitiveMesh(name);
    // An unknown name is reported and leaves the field as it was.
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
  // Only an object of another type is reported here, not a null result; the field becomes null in
  // both cases.
  if (o && !mesh) ctx.Error(path, "reference does not name a mesh");
  f = mesh;
}

// A built-in mesh goes out as its name, the string form ReadMesh accepts; anything else, null
// included, goes through WriteReference.
Json WriteMesh(const MeshRef& f) {
  const Mesh* m = f.get();
  if (m && IsPrimitiveMesh(m)) return m->GetName();
  return WriteReference(m);
}
}  // namespace

const FieldKind MeshRef::kFieldKind{
    .read = [](const FieldKind&, void* f, const Json& j, LoadContext& ctx,
               const std::string& path) { ReadMesh(*static_cast<MeshRef*>(f), j, ctx, path); },
    .write = [](const FieldKind&, const void* f, Json& out) { out = WriteMesh(*static_cast<const MeshRef*>(f)); },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<MeshRef*>(d) = static_cast<const MeshRef*>(s)->get(); },
};

KESTREL_COMPONENT(MeshFilter, Component) { t.Field("mesh", &MeshFilter::sharedMesh); }

}  // namespace engine
