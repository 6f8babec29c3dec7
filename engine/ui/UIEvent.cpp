/*
 * Runs, reads, writes and copies the persistent calls of UI events. ReadCalls turns content JSON
 * into calls, WriteCalls does the reverse, and CopyCalls redirects references for a copied object.
 * RunPersistent finds the method by name when the event fires, on a component or among a scene
 * object's components, and reports failures by throwing to the guard around it.
 */
#include "engine/ui/UIEvent.h"

#include <stdexcept>
#include <typeindex>

#include "engine/scene/FieldIO.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine::ui_detail {
namespace {

// Calls a described method on one component; false when its type has no such method.
bool CallMethod(Component* c, const std::string& name, const Value* arg) {
  const TypeInfo* type = c->typeInfo();
  const MethodInfo* m = type ? type->FindMethod(name) : nullptr;
  if (!m) return false;
  std::vector<Value> args;
  // The argument is dropped for a method without parameters, so a slider's event can call a plain
  // method.
  if (m->arity > 0 && arg) args.push_back(*arg);
  if (m->isSequence()) {
    // A sequence is started as a coroutine rather than called, and only a Behaviour can run one.
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) throw std::runtime_error("\"" + name + "\" is a sequence on a component that cannot run one");
    b->StartCoroutine(m->start(c, args));
  } else {
    m->call(c, args);
  }
  return true;
}

Value ReadArg(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return Value(j.get<bool>());
  // Integers are tested before numbers in general, since is_number() holds for both: 3 becomes an
  // int, 3.0 a float.
  if (j.is_number_integer()) return Value(static_cast<int>(j.get<long long>()));
  if (j.is_number()) return Value(j.get<float>());
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_object()) return Value(ReadReference(j, typeid(Object), ctx, path));
  ctx.Error(path, "an argument is an int, float, string, bool or object reference");
  return {};
}

nlohmann::json WriteArg(const Value& v) {
  // Handles whichever alternative the value holds: empty becomes null, a reference takes its
  // content form, and the rest convert to JSON directly.
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<X, Ref<Object>>) return WriteReference(x.get());
        else return x;
      },
      v.v);
}

}  // namespace

void RunPersistent(const Object* /*owner*/, const PersistentCall& call, const Value* eventValue) {
  Object* target = call.target.get();
  if (!target) return;  // gone, or never set: nothing to call, as in the original engine
  // The call's own argument wins over the event's: with `arg` 5 authored, a slider moving to 0.3
  // still passes 5.
  const Value* arg = call.arg.empty() ? eventValue : &call.arg;

  if (auto* c = dynamic_cast<Component*>(target)) {
    if (CallMethod(c, call.method, arg)) return;
    throw std::runtime_error("no method \"" + call.method + "\" on " + c->TypeName() + " of \"" +
                             c->GetName() + "\"");
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // Copy the list: a call may add or remove components.
    std::vector<Component*> components;
    for (const auto& c : go->components()) components.push_back(c.get());
    for (Component* c : components) {
      // An earlier component's failed lookup does not end the search; only the first component
      // that has the method is called. Alive comes first because the copied list holds plain
      // pointers.
      if (Alive(c) && CallMethod(c, call.method, arg)) return;
    }
    // Reached only when no component has a method of this name, so a component's own SetActive
    // takes precedence. With no argument at all the object is deactivated.
    if (call.method == "SetActive") {
      go->SetActive(arg ? arg->AsBool() : false);
      return;
    }
    throw std::runtime_error("no method \"" + call.method + "\" on object \"" + go->GetName() + "\"");
  }
  throw std::runtime_error("the target of \"" + call.method + "\" is neither an object nor a component");
}

void ReadCalls(std::vector<PersistentCall>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (!j.is_array()) {
    ctx.Error(path, "expected a list of calls");
    return;
  }
  // Cleared only once the JSON is known to be a list, so a field of the wrong type keeps its
  // earlier calls.
  out.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& e = j[i];
    const std::string p = path + "[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      ctx.Error(p, "a call is an object with \"target\" and \"method\"");
      // A bad entry is reported and left out while the rest are still read, so the resulting list
      // can be shorter than the content's.
      continue;
    }
    auto method = e.find("method");
    if (method == e.end() || !method->is_string()) {
      ctx.Error(p + ".method", "a call needs a method name");
      continue;
    }
    auto target = e.find("target");
    if (target == e.end()) {
      ctx.Error(p + ".target", "a call needs a target");
      continue;
    }
    PersistentCall call;
    call.method = method->get<std::string>();
    call.target = ReadReference(*target, typeid(Object), ctx, p + ".target");
    // A component target has a known type, so a wrong method name is caught here.
    if (auto* c = dynamic_cast<Component*>(call.target.get())) {
      // Only component targets are checked at load; for a scene object the method is looked up
      // when the call runs.
      const TypeInfo* type = c->typeInfo();
      if (!type || !type->FindMethod(call.method)) {
        ctx.Error(p + ".method", "no method \"" + call.method + "\" on " + c->TypeName());
        continue;
      }
    }
    // Without "arg", or with a null one, call.arg stays empty, which lets the event's own value
    // through at run time.
    if (auto arg = e.find("arg"); arg != e.end()) call.arg = ReadArg(*arg, ctx, p + ".arg");
    out.push_back(std::move(call));
  }
}

void WriteCalls(const std::vector<PersistentCall>& calls, Json& out) {
  nlohmann::json a = nlohmann::json::array();
  for (const PersistentCall& c : calls) {
    nlohmann::json e = {{"target", WriteReference(c.target.get())}, {"method", c.method}};
    // An empty argument is omitted, and reading the entry back leaves it empty again.
    if (!c.arg.empty()) e["arg"] = WriteArg(c.arg);
    a.push_back(std::move(e));
  }
  out = std::move(a);
}

void CopyCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src, CopyContext& ctx) {
  dst.clear();
  for (const PersistentCall& s : src) {
    PersistentCall c;
    c.method = s.method;
    // Remap lets the copy context replace the target, so a copied object's event need not keep
    // calling the source's parts.
    c.target = ctx.Remap(s.target.get());
    c.arg = s.arg;
    // An object reference passed as the argument needs the same remapping as the target; other
    // kinds of value are copied as they are.
    if (auto* ref = std::get_if<Ref<Object>>(&c.arg.v)) *ref = ctx.Remap(ref->get());
    dst.push_back(std::move(c));
  }
}

}  // namespace engine::ui_detail
