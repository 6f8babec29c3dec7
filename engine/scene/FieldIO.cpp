#include "engine/scene/FieldIO.h"

#include "engine/scene/Reflection.h"

namespace engine {
namespace {
bool FitsFloat(double d) { return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }
}  // namespace

const TypeInfo* FindRecordType(std::type_index type) {
  const TypeInfo* t = Registry::Find(type);
  return (t && !t->create) ? t : nullptr;
}

void ReadRecord(const TypeInfo* type, void* obj, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (!j.is_object()) {
    ctx.Error(path, "expected an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string fieldPath = path + "." + it.key();
    const FieldInfo* f = type->FindField(it.key());
    if (!f) {
      ctx.Error(fieldPath, "unknown field");
      continue;
    }
    try {
      f->read(obj, it.value(), ctx, fieldPath);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      ctx.Error(fieldPath, e.what());
    }
  }
}

nlohmann::json WriteRecord(const TypeInfo* type, const void* obj) {
  nlohmann::json out = nlohmann::json::object();
  type->ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(obj); });
  return out;
}

void CopyRecord(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx) {
  type->ForEachField([&](const FieldInfo& f) { f.copy(dst, src, ctx); });
}

void ReadVectorComponents(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  static const char* const kXyzw[] = {"x", "y", "z", "w"};
  static const char* const kRgba[] = {"r", "g", "b", "a"};
  if (j.is_array()) {
    bool colourWithoutAlpha = n == 4 && j.size() == 3;
    if (static_cast<int>(j.size()) != n && !colourWithoutAlpha) {
      ctx.Error(path, "expected " + std::to_string(n) + " numbers");
      return;
    }
    float tmp[4] = {out[0], n > 1 ? out[1] : 0.f, n > 2 ? out[2] : 0.f, n > 3 ? out[3] : 0.f};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number() || !FitsFloat(j[i].get<double>())) {
        ctx.Error(path + "[" + std::to_string(i) + "]", j[i].is_number() ? "the number is out of range" : "expected a number");
        return;
      }
      tmp[i] = j[i].get<float>();
    }
    for (int i = 0; i < n; ++i) out[i] = tmp[i];
    return;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int index = -1;
      for (int i = 0; i < n; ++i)
        if (it.key() == kXyzw[i] || it.key() == kRgba[i]) index = i;
      if (index < 0 || !it.value().is_number() || !FitsFloat(it.value().get<double>())) {
        ctx.Error(path + "." + it.key(), index < 0                   ? "unknown component"
                                         : it.value().is_number() ? "the number is out of range"
                                                                  : "expected a number");
        continue;
      }
      out[index] = it.value().get<float>();
    }
    return;
  }
  ctx.Error(path, "expected " + std::to_string(n) + " numbers");
}

GameObject* FindUnder(GameObject* root, const std::string& path) {
  if (!Alive(root)) return nullptr;
  if (path.empty()) return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

namespace {
// { "ref": ID, "path": "Body/Head", "component": "CharacterStats" }: into an instance, or below any object.
Object* ReadInnerReference(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  const auto& id = j["ref"];
  if (!id.is_number_integer()) {
    ctx.Error(path + ".ref", "expected an id");
    return nullptr;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "ref" && it.key() != "path" && it.key() != "component") {
      ctx.Error(path + "." + it.key(), "unknown key (a reference takes ref, path and component)");
      return nullptr;
    }
  }
  Object* o = ctx.ResolveRef(id.get<long long>(), path);
  if (!o) return nullptr;
  GameObject* go = ObjectAs<GameObject>(o);
  if (auto it = j.find("path"); it != j.end()) {
    if (!it->is_string()) {
      ctx.Error(path + ".path", "expected a path of object names");
      return nullptr;
    }
    go = FindUnder(go, it->get<std::string>());
    if (!go) {
      ctx.Error(path + ".path", "no object \"" + it->get<std::string>() + "\" below the object with id " +
                                    std::to_string(id.get<long long>()));
      return nullptr;
    }
    o = go;
  }
  if (auto it = j.find("component"); it != j.end()) {
    if (!it->is_string()) {
      ctx.Error(path + ".component", "expected a component type name");
      return nullptr;
    }
    const std::string type = it->get<std::string>();
    if (type != "Transform" && !Registry::Find(type)) {
      ctx.Error(path + ".component", "unknown component type \"" + type + "\"");
      return nullptr;
    }
    Component* c = go ? go->GetComponent(type) : nullptr;
    if (!c) {
      ctx.Error(path + ".component", "no " + type + " on \"" + (go ? go->GetName() : std::string("?")) + "\"");
      return nullptr;
    }
    o = c;
  }
  return o;
}
}  // namespace

Object* ReadReference(const nlohmann::json& j, std::type_index type, LoadContext& ctx, const std::string& path) {
  if (j.is_null()) return nullptr;
  if (j.is_object() && j.contains("ref")) return ReadInnerReference(j, ctx, path);
  if (j.is_object() && j.size() == 1) {
    if (auto it = j.find("prefab"); it != j.end()) {
      if (!it->is_string()) {
        ctx.Error(path + ".prefab", "expected a path");
        return nullptr;
      }
      return ctx.LoadPrefab(it->get<std::string>(), path);
    }
    if (auto it = j.find("asset"); it != j.end()) {
      if (!it->is_string()) {
        ctx.Error(path + ".asset", "expected a path");
        return nullptr;
      }
      return ctx.LoadAsset(it->get<std::string>(), type, path);
    }
  }
  ctx.Error(path, "expected null, { \"ref\": ID }, { \"prefab\": PATH } or { \"asset\": PATH }");
  return nullptr;
}

nlohmann::json WriteReference(const Object* o) {
  if (!Alive(o)) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  if (auto* c = dynamic_cast<const Component*>(o)) {
    out["object"] = c->GetName();
    out["type"] = c->TypeName();
  } else if (dynamic_cast<const GameObject*>(o)) {
    out["object"] = o->GetName();
  } else {
    out["asset"] = o->GetName();
  }
  return out;
}

void FieldIO<Quaternion>::Read(Quaternion& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_array() && j.size() == 4) {
    float q[4] = {f.x, f.y, f.z, f.w};
    ReadVectorComponents(q, 4, j, ctx, path);
    f = Quaternion(q[3], q[0], q[1], q[2]);
    return;
  }
  Vector3 e = EulerAngles(f);
  float v[3] = {e.x, e.y, e.z};
  if (!j.is_array() || j.size() != 3) {
    ctx.Error(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    return;
  }
  ReadVectorComponents(v, 3, j, ctx, path);
  f = Euler(Vector3{v[0], v[1], v[2]});
}

nlohmann::json FieldIO<Quaternion>::Write(const Quaternion& f) {
  Vector3 e = EulerAngles(f);
  return nlohmann::json::array({e.x, e.y, e.z});
}

}  // namespace engine
