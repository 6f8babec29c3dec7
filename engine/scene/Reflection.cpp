/*
 * Holds the process-wide table of described types and answers lookups by name or C++ type.
 * Registrars add an entry, fill it through a builder, then report it as described, which releases
 * any extensions that arrived early. A type used before its description gets a placeholder that is
 * later filled in place. Lookups of fields and methods climb the base chain by name, so a base may
 * be registered after the types that name it.
 */
#include "engine/scene/Reflection.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace {
struct RegistryState {
  // Entries are held by pointer so their addresses survive growth; the maps and bound components
  // keep raw pointers to them.
  std::vector<std::unique_ptr<TypeInfo>> all;
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::unordered_map<const TypeInfo*, bool> unnamed;  // made for types never described
  std::unordered_map<std::type_index, std::vector<std::function<void(TypeInfo&)>>> pendingMore;
  std::unordered_map<std::type_index, bool> described;
};
RegistryState& State() {
  // Built on first use, because registrars are static objects in several source files and their
  // initialization order across files is not fixed.
  static RegistryState s;
  return s;
}
}  // namespace

TypeInfo& Registry::Add(TypeInfo info) {
  auto& s = State();
  auto existing = s.byType.find(info.type);
  if (existing != s.byType.end() && info.type != typeid(void)) {
    TypeInfo* t = existing->second;
    // erase returns 1 only for a placeholder, which also makes the entry visible to Find and All
    // from here on.
    if (s.unnamed.erase(t)) {
      // A component was attached before its description ran: fill the entry in place.
      *t = std::move(info);
      if (!s.byName.emplace(t->name, t).second) Log::Error("Registry: type name \"" + t->name + "\" registered twice");
      return *t;
    }
    Log::Error("Registry: type \"" + info.name + "\" described twice");
    s.all.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *s.all.back();
  }
  s.all.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo* t = s.all.back().get();
  if (t->type != typeid(void)) s.byType[t->type] = t;
  if (!s.byName.emplace(t->name, t).second) Log::Error("Registry: type name \"" + t->name + "\" registered twice");
  return *t;
}

void Registry::Extend(std::type_index type, std::function<void(TypeInfo&)> more) {
  auto& s = State();
  auto it = s.byType.find(type);
  // Being in byType is not enough: a placeholder is there too, and Add would overwrite whatever an
  // extension had put in it.
  if (it != s.byType.end() && s.described.count(type)) {
    more(*it->second);
    return;
  }
  s.pendingMore[type].push_back(std::move(more));
}

void Registry::Described(TypeInfo& info) {
  auto& s = State();
  s.described[info.type] = true;
  auto it = s.pendingMore.find(info.type);
  if (it == s.pendingMore.end()) return;
  // The list is moved out and erased before the callbacks run, so a callback that calls Extend
  // cannot disturb this loop. With the described flag already set, such a call for this type runs
  // at once.
  auto pending = std::move(it->second);
  s.pendingMore.erase(it);
  for (auto& more : pending) more(info);
}

const TypeInfo* Registry::Find(const std::string& name) {
  auto& s = State();
  auto it = s.byName.find(name);
  if (it != s.byName.end()) return it->second;
  // An alias used only when no type is registered under that exact name.
  if (name == "MonoBehaviour") return Find(std::string("Behaviour"));
  return nullptr;
}

const TypeInfo* Registry::Find(std::type_index type) {
  auto& s = State();
  auto it = s.byType.find(type);
  // Placeholders read as unknown here, though EnsureType still returns them.
  if (it == s.byType.end() || s.unnamed.count(it->second)) return nullptr;
  return it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& t : State().all)
    if (!State().unnamed.count(t.get())) out.push_back(t.get());
  return out;
}

std::unique_ptr<Component> Registry::Create(const std::string& name) {
  const TypeInfo* t = Find(name);
  if (!t || !t->create) return nullptr;
  std::unique_ptr<Component> c = t->create();
  // The factory only constructs the object; binding gives it its type entry and frame-call bits.
  ComponentAccess::Bind(c.get(), t);
  return c;
}

const TypeInfo* detail::EnsureType(std::type_index type, unsigned frameCalls) {
  auto& s = State();
  auto it = s.byType.find(type);
  if (it != s.byType.end()) return it->second;
  auto info = std::make_unique<TypeInfo>();
  // The placeholder stays out of byName, so content cannot find it by this name.
  info->name = ReadableTypeName(type.name());
  info->type = type;
  info->frameCalls = frameCalls;
  TypeInfo* t = info.get();
  s.all.push_back(std::move(info));
  s.byType[type] = t;
  s.unnamed[t] = true;
  return t;
}

void ComponentAccess::Bind(Component* c, const TypeInfo* type) {
  if (!c || !type) return;
  c->type_ = type;
  c->frameCalls_ = type->frameCalls;
}

const TypeInfo* TypeInfo::base() const { return baseName.empty() ? nullptr : Registry::Find(baseName); }

bool TypeInfo::IsA(const std::string& typeName) const {
  const TypeInfo* wanted = Registry::Find(typeName);
  for (const TypeInfo* t = this; t; t = t->base()) {
    // Comparing entries lets the "MonoBehaviour" alias match Behaviour; comparing names still
    // works when the wanted name is not registered and wanted is null.
    if (t == wanted || t->name == typeName) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  // Starts at the most derived type, so its field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  // Recursion reaches the root first; a name declared in both base and derived type is visited
  // twice.
  if (const TypeInfo* b = base()) b->ForEachField(fn);
  for (const auto& f : fields) fn(f);
}

// The engine's own roots, so game types can name them as bases.
KESTREL_DESCRIBE_IMPL(Component, "") { t.Abstract(); }
// Abstract clears the factory, so Registry::Create returns null for this name.
KESTREL_COMPONENT(Behaviour, Component) { t.Abstract(); }

}  // namespace engine
