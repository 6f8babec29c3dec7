/*
 * Keeps a registry of state behaviour types and uses it to name and copy behaviours at run time.
 * Add fills one shared table, both Find overloads read it, and TypeName and Clone look up the
 * object's dynamic type there, so a type has to be added before either can recognise it.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// `all` owns the types and the maps point at them; each type has its own allocation, so the
// pointers hold as the vector grows.
struct TypeTable {
  std::vector<std::unique_ptr<StateBehaviours::Type>> all;
  std::unordered_map<std::string, StateBehaviours::Type*> byName;
  std::unordered_map<std::type_index, StateBehaviours::Type*> byType;
};
TypeTable& Table() {
  static TypeTable t;
  return t;
}
}  // namespace

void StateMachineBehaviour::OnStateEnter(Animator*, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator*, const AnimatorStateInfo&, int) {}

const std::string& StateMachineBehaviour::TypeName() const {
  static const std::string unnamed = "StateMachineBehaviour";
  const StateBehaviours::Type* t = StateBehaviours::Find(typeid(*this));
  return t ? t->info.name : unnamed;
}

StateBehaviours::Type& StateBehaviours::Add(const std::string& name, std::type_index type,
                                            std::function<std::unique_ptr<StateMachineBehaviour>()> create) {
  TypeTable& table = Table();
  auto t = std::make_unique<Type>();
  t->info.name = name;
  t->info.type = type;
  t->create = std::move(create);
  Type* raw = t.get();
  table.all.push_back(std::move(t));
  // emplace keeps the first type under a name already taken; the later one is still stored and
  // returned.
  if (!table.byName.emplace(name, raw).second) Log::Error("State behaviour \"" + name + "\" registered twice");
  table.byType.emplace(type, raw);
  return *raw;
}

const StateBehaviours::Type* StateBehaviours::Find(const std::string& name) {
  auto& m = Table().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const StateBehaviours::Type* StateBehaviours::Find(std::type_index type) {
  auto& m = Table().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviours::Clone(const StateMachineBehaviour& original) {
  const Type* t = Find(typeid(original));
  if (!t) return nullptr;
  std::unique_ptr<StateMachineBehaviour> copy = t->create();
  CopyContext ctx;
  // Only described fields carry over; anything else stays as `create` made it.
  for (const FieldInfo& f : t->info.fields) f.copy(t->Self(copy.get()), t->Self(&original), ctx);
  return copy;
}

}  // namespace engine
