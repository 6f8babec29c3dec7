#include "app/Inspect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace app {

using OJson = nlohmann::ordered_json;

namespace {

OJson Vec(const engine::Vector3& v) { return OJson::array({v.x, v.y, v.z}); }

}  // namespace

OJson InspectObject(const engine::GameObject& go, const std::string& path) {
  OJson body = OJson::object();
  body["path"] = path;
  body["active"] = go.activeSelf();
  body["position"] = Vec(go.transform()->position());
  body["rotation"] = Vec(go.transform()->eulerAngles());

  OJson components = OJson::object();
  for (const auto& c : go.components()) {
    if (!c->IsAlive()) continue;
    const engine::TypeInfo* info = c->typeInfo();
    std::string type = info ? info->name : c->TypeName();
    if (type.empty()) continue;
    // Two components of one type: the later ones are "Type[1]", "Type[2]", ...
    std::string key = type;
    for (int n = 1; components.contains(key); ++n) key = type + "[" + std::to_string(n) + "]";
    OJson fields = OJson::object();
    if (info) {
      const engine::Component* self = c.get();
      info->ForEachField([&](const engine::FieldInfo& f) { fields[f.name] = OJson(f.write(self)); });
    }
    components[key] = std::move(fields);
  }
  body["components"] = std::move(components);
  return body;
}

}  // namespace app
