/*
 * Takes a JSON snapshot of one object, with its components keyed by type name and their fields
 * read through reflection. Floats keep their full double spelling here; EventLog::Inspect tidies
 * them when the event is written.
 */
#include "app/Inspect.h"

#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace app {

using OJson = nlohmann::ordered_json;

namespace {

OJson Vec(const engine::Vector3& v) { return OJson::array({v.x, v.y, v.z}); }

}  // namespace

OJson InspectObject(const engine::GameObject& go, const std::string& path, const std::vector<FieldFilter>& filter) {
  OJson body = OJson::object();
  body["path"] = path;
  // This is the object's own switch, so it can be true under an inactive parent, unlike the state
  // an expect step checks.
  body["active"] = go.activeSelf();
  body["position"] = Vec(go.transform()->position());
  body["rotation"] = Vec(go.transform()->eulerAngles());

  // The keys are unique by construction, so they are appended without the object's own look-up,
  // which is a linear search: thousands of components of one type stay linear.
  OJson components = OJson::object();
  auto& entries = components.get_ref<OJson::object_t&>();
  std::unordered_map<std::string, int> seen;
  for (const auto& c : go.components()) {
    if (!c->IsAlive()) continue;
    const engine::TypeInfo* info = c->typeInfo();
    std::string type = info ? info->name : c->TypeName();
    if (type.empty()) continue;
    // Counted before the filter is applied, so "Type[1]" names the same component with and without
    // a filter.
    const int n = seen[type]++;
    std::string key = n == 0 ? type : type + "[" + std::to_string(n) + "]";
    OJson fields = OJson::object();
    const engine::Component* self = c.get();
    if (filter.empty()) {
      if (info) info->ForEachField([&](const engine::FieldInfo& f) { fields[f.name] = OJson(f.write(self)); });
    } else {
      for (const FieldFilter& f : filter) {
        // The type name must match exactly: a filter on a base type does not pick up a derived
        // component.
        const engine::FieldInfo* field = f.type == type && info ? info->FindField(f.field) : nullptr;
        if (field) fields[f.field] = OJson(field->write(self));
      }
      if (fields.empty()) continue;
    }
    entries.emplace_back(std::move(key), std::move(fields));
  }
  body["components"] = std::move(components);
  return body;
}

}  // namespace app
