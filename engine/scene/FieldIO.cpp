/*
 * Moves field values between objects, JSON and plain floats. A FieldInfo finds the field's address
 * and calls the functions of its FieldKind, passing the kind itself along so that one function can
 * serve many types through its size, signedness or element kind. Lists and records recurse through
 * the kinds of their parts, and references go through ReadReference and WriteReference. Problems
 * in content are reported to the LoadContext under a path that grows with each level, such as
 * "stats.items[2]", and reading mostly goes on with the next part.
 */
#include "engine/scene/FieldIO.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/scene/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Infinity fails the comparison and so does NaN, so both are refused along with finite numbers
// such as 1e39 that are too large for a float.
bool FitsFloat(double d) { return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }
}  // namespace
// Tries the object itself first, then goes through the scene object behind it: the object if it is
// one, or the one a component sits on. `want` then decides whether that scene object or one of its
// components is cast. The result is null for a dead object and for assets that do not cast
// directly.
void* detail::ObjectAsImpl(Object* o, void* (*cast)(Object*), SeenAs want) {
  if (!Alive(o)) return nullptr;
  if (void* direct = cast(o)) return direct;
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
  }
  if (!go) return nullptr;
  switch (want) {
    case SeenAs::SceneObject:
      return cast(go);
    case SeenAs::Component:
      // As GetComponent<U>: the first live component of the type that is not being destroyed.
      for (const auto& c : go->components())
        if (c->IsAlive() && !ComponentAccess::DestroyQueued(c.get()))
          if (void* t = cast(c.get())) return t;
      return nullptr;
    case SeenAs::Other:
      break;
  }
  return nullptr;
}

// A registered type with a create function is not a record, so it is treated here like an
// unregistered one.
const TypeInfo* FindRecordType(std::type_index type) {
  const TypeInfo* t = Registry::Find(type);
  return (t && !t->create) ? t : nullptr;
}

// Visits the keys present in the JSON, so fields that are not mentioned keep their current values.
// `obj` must be an instance of `type`, since the fields are reached by address.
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
      // Passed on unchanged, because the handler below would report it a second time under this
      // field's path. Other exceptions become an error of the field that raised them.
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

// Each field is copied by its own kind, which lets references inside the record be remapped
// through the context.
void CopyRecord(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx) {
  type->ForEachField([&](const FieldInfo& f) { f.copy(dst, src, ctx); });
}

// `out` must hold n floats, with n from 1 to 4, and must be filled beforehand, since parts that
// are not given keep their values. An array is taken whole or not at all, while an object may name
// single components: {"y": 2} read onto (1, 1, 1) gives (1, 2, 1).
void ReadVectorComponents(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  static const char* const kXyzw[] = {"x", "y", "z", "w"};
  static const char* const kRgba[] = {"r", "g", "b", "a"};
  if (j.is_array()) {
    // Three numbers are accepted for four components; the fourth then keeps what the caller put in
    // out[3].
    bool colourWithoutAlpha = n == 4 && j.size() == 3;
    if (static_cast<int>(j.size()) != n && !colourWithoutAlpha) {
      ctx.Error(path, "expected " + std::to_string(n) + " numbers");
      return;
    }
    // Elements are collected here first, so a bad one leaves `out` untouched instead of half
    // written.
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
      // Both name sets share their positions, so "g" and "y" are index 1. Names past n stay at -1:
      // "z" is unknown to a vector of two.
      int index = -1;
      for (int i = 0; i < n; ++i)
        if (it.key() == kXyzw[i] || it.key() == kRgba[i]) index = i;
      if (index < 0 || !it.value().is_number() || !FitsFloat(it.value().get<double>())) {
        ctx.Error(path + "." + it.key(), index < 0                   ? "unknown component"
                                         : it.value().is_number() ? "the number is out of range"
                                                                  : "expected a number");
        // Skips just the bad component; the other keys of the object are still read.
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
  // An empty path names the root itself.
  if (path.empty()) return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

namespace {
// { "ref": ID, "path": "Body/Head", "component": "CharacterStats" }: into an instance, or below any object.
Object* ReadInnerReference(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  // The key must be present, as ReadReference has checked: operator[] on a const JSON object does
  // not add a missing key.
  const auto& id = j["ref"];
  if (!id.is_number_integer()) {
    ctx.Error(path + ".ref", "expected an id");
    return nullptr;
  }
  // Runs before the id is resolved, so a misspelt key is reported instead of silently giving the
  // object without its path or component.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "ref" && it.key() != "path" && it.key() != "component") {
      ctx.Error(path + "." + it.key(), "unknown key (a reference takes ref, path and component)");
      return nullptr;
    }
  }
  Object* o = ctx.ResolveRef(id.get<long long>(), path);
  if (!o) return nullptr;
  // May be null, for instance when the id names something with no scene object behind it. That
  // matters just when a path or component is asked for, and both report it below.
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
    // From here the result is the object at the end of the path, even if the id named a component.
    o = go;
  }
  if (auto it = j.find("component"); it != j.end()) {
    if (!it->is_string()) {
      ctx.Error(path + ".component", "expected a component type name");
      return nullptr;
    }
    const std::string type = it->get<std::string>();
    // Separates a misspelt type from a known type that the object lacks, which gets its own
    // message below. Transform is accepted without a registry lookup.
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

// Null is the result both for JSON null and for a failure; the failure has then been reported to
// the context. The "ref" form is tested first because it may carry more keys, whereas "prefab" and
// "asset" must stand alone.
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
      // The field's type goes along because assets are loaded by type and path; the prefab form
      // needs no type.
      return ctx.LoadAsset(it->get<std::string>(), type, path);
    }
  }
  ctx.Error(path, "expected null, { \"ref\": ID }, { \"prefab\": PATH } or { \"asset\": PATH }");
  return nullptr;
}

// Describes the target by name. Components and objects are written without an id, so ReadReference
// does not take that form back. Dead targets are written as null.
nlohmann::json WriteReference(const Object* o) {
  if (!Alive(o)) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  if (auto* c = dynamic_cast<const Component*>(o)) {
    // A component on an object reports that object's name, so the type is needed to tell which
    // component is meant.
    out["object"] = c->GetName();
    out["type"] = c->TypeName();
  } else if (dynamic_cast<const GameObject*>(o)) {
    out["object"] = o->GetName();
  } else {
    out["asset"] = o->GetName();
  }
  return out;
}

// ---- fields ----

void FieldInfo::read(void* obj, const Json& value, LoadContext& ctx, const std::string& path) const {
  // The kind is handed to its own function because shared functions such as ReadInteger learn the
  // field's layout from it.
  kind->read(*kind, At(obj), value, ctx, path);
}

Json FieldInfo::write(const void* obj) const {
  Json out;
  kind->write(*kind, At(obj), out);
  return out;
}

void FieldInfo::copy(void* dst, const void* src, CopyContext& ctx) const { kind->copy(*kind, At(dst), At(src), ctx); }

// ---- kinds ----
namespace kinds {
namespace {

// Integer fields of any width and signedness, and enums, held as 64-bit numbers.
struct IntRange {
  // An exclusive end is used because a double holds 2^63 exactly but not 2^63 - 1.
  double lowest, end;  // end: one past the largest value
};
// The size is in bytes: one signed byte gives -128 up to but excluding 128, one unsigned byte 0 up
// to but excluding 256.
IntRange RangeOf(const FieldKind& k) {
  const double bits = 8.0 * k.size;
  if (k.isSigned) return {-std::ldexp(1.0, static_cast<int>(bits) - 1), std::ldexp(1.0, static_cast<int>(bits) - 1)};
  return {0.0, std::ldexp(1.0, static_cast<int>(bits))};
}
// The bytes are copied into an integer of the same width, because the field may be an enum or
// another type that must not be read through an integer pointer. The return then widens the value
// with its sign.
long long LoadSigned(const FieldKind& k, const void* f) {
  switch (k.size) {
    case 1: { std::int8_t v; std::memcpy(&v, f, 1); return v; }
    case 2: { std::int16_t v; std::memcpy(&v, f, 2); return v; }
    case 4: { std::int32_t v; std::memcpy(&v, f, 4); return v; }
    default: { std::int64_t v; std::memcpy(&v, f, 8); return v; }
  }
}
unsigned long long LoadUnsigned(const FieldKind& k, const void* f) {
  switch (k.size) {
    case 1: { std::uint8_t v; std::memcpy(&v, f, 1); return v; }
    case 2: { std::uint16_t v; std::memcpy(&v, f, 2); return v; }
    case 4: { std::uint32_t v; std::memcpy(&v, f, 4); return v; }
    default: { std::uint64_t v; std::memcpy(&v, f, 8); return v; }
  }
}
// `d` is within the field's range.
void StoreNumber(const FieldKind& k, void* f, double d) {
  // Converting a double that the integer type cannot hold is undefined, so callers check InRange
  // first. The conversion cuts towards zero: 2.7 becomes 2 and -2.7 becomes -2.
  if (k.isSigned) {
    const std::int64_t v = static_cast<std::int64_t>(d);
    switch (k.size) {
      case 1: { auto x = static_cast<std::int8_t>(v); std::memcpy(f, &x, 1); return; }
      case 2: { auto x = static_cast<std::int16_t>(v); std::memcpy(f, &x, 2); return; }
      case 4: { auto x = static_cast<std::int32_t>(v); std::memcpy(f, &x, 4); return; }
      default: std::memcpy(f, &v, 8); return;
    }
  }
  const std::uint64_t v = static_cast<std::uint64_t>(d);
  switch (k.size) {
    case 1: { auto x = static_cast<std::uint8_t>(v); std::memcpy(f, &x, 1); return; }
    case 2: { auto x = static_cast<std::uint16_t>(v); std::memcpy(f, &x, 2); return; }
    case 4: { auto x = static_cast<std::uint32_t>(v); std::memcpy(f, &x, 4); return; }
    default: std::memcpy(f, &v, 8); return;
  }
}
bool InRange(const FieldKind& k, double d) {
  const IntRange r = RangeOf(k);
  return d >= r.lowest && d < r.end;
}

template <class V>
void ReadReal(V& f, const Json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_number()) {
    // A value the field cannot hold is an error, not a wrapped or undefined conversion.
    const double d = j.get<double>();
    // The limit is that of V, so 1e39 is refused for a float field but fits a double.
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max())) f = static_cast<V>(d);
    else ctx.Error(path, "the number is out of range for the field");
  } else if (j.is_boolean()) {
    f = j.get<bool>() ? V(1) : V(0);
  } else {
    ctx.Error(path, "expected a number");
  }
}

template <int N>
void ReadVec(const FieldKind&, void* field, const Json& j, LoadContext& ctx, const std::string& path) {
  // Relies on the vector types holding their components as consecutive floats from the start of
  // the object.
  float* f = static_cast<float*>(field);
  // Starts from the field's current components, so an object that names just some of them leaves
  // the others alone.
  float tmp[4] = {f[0], N > 1 ? f[1] : 0, N > 2 ? f[2] : 0, N == 4 ? f[3] : 1};
  // Colours may omit alpha.
  if (N == 4 && j.is_array() && j.size() == 3) tmp[3] = 1;
  // tmp[3] is already 1 for a three-number colour: [0.5, 0, 0] ends up as (0.5, 0, 0, 1) whatever
  // alpha the field had.
  ReadVectorComponents(tmp, N, j, ctx, path);
  for (int i = 0; i < N; ++i) f[i] = tmp[i];
}
template <int N>
void WriteVec(const FieldKind&, const void* field, Json& out) {
  const float* f = static_cast<const float*>(field);
  out = Json::array();
  for (int i = 0; i < N; ++i) out.push_back(f[i]);
}
void GetVec(const FieldKind& k, const void* field, float* out) {
  std::memcpy(out, field, sizeof(float) * static_cast<std::size_t>(k.floats));
}
// Checks all components before writing, so a refused value leaves the whole vector as it was.
bool SetVec(const FieldKind& k, void* field, const float* v) {
  for (int i = 0; i < k.floats; ++i)
    if (!FitsFloat(v[i])) return false;
  std::memcpy(field, v, sizeof(float) * static_cast<std::size_t>(k.floats));
  return true;
}

}  // namespace

// Fractions are accepted and cut, so 3.9 is stored as 3; true and false become 1 and 0. On an
// error the field keeps its value.
void ReadInteger(const FieldKind& k, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_number()) {
    // A value the field cannot hold is an error, not a wrapped or undefined conversion.
    const double d = j.get<double>();
    if (InRange(k, d)) StoreNumber(k, f, d);
    else ctx.Error(path, "the number is out of range for the field");
  } else if (j.is_boolean()) {
    StoreNumber(k, f, j.get<bool>() ? 1.0 : 0.0);
  } else {
    ctx.Error(path, "expected a number");
  }
}

void WriteInteger(const FieldKind& k, const void* f, Json& out) {
  // An enum over an unsigned type is written as a signed JSON number; other unsigned fields stay
  // unsigned, which keeps values above the signed 64-bit range intact.
  if (k.isSigned) out = LoadSigned(k, f);
  else if (k.isEnum) out = static_cast<long long>(LoadUnsigned(k, f));
  else out = LoadUnsigned(k, f);
}

// Suits only types that may be copied byte by byte and whose kind gives a size. memmove also
// permits source and target to overlap.
void CopyBytes(const FieldKind& k, void* dst, const void* src, CopyContext&) {
  std::memmove(dst, src, static_cast<std::size_t>(k.size));
}

// A float holds whole numbers exactly up to 2^24, so larger values may come out rounded.
void GetInteger(const FieldKind& k, const void* f, float* out) {
  out[0] = k.isSigned ? static_cast<float>(LoadSigned(k, f)) : static_cast<float>(LoadUnsigned(k, f));
}

// Returns false and leaves the field alone when the value does not fit; otherwise the fraction is
// cut, so 2.9 sets 2.
bool SetInteger(const FieldKind& k, void* f, const float* v) {
  const double d = v[0];
  if (!InRange(k, d)) return false;
  StoreNumber(k, f, d);
  return true;
}

void ReadRef(const FieldKind& k, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
  Object* o = ReadReference(j, std::type_index(*k.type), ctx, path);
  // assignAs also runs for a null object. The error is limited to an object that was found but
  // does not fit, since a failed lookup has already been reported.
  if (!k.assignAs(f, o) && o) ctx.Error(path, "reference does not name an object of the field's type");
}
void WriteRef(const FieldKind& k, const void* f, Json& out) { out = WriteReference(k.target(f)); }
void CopyRef(const FieldKind& k, void* dst, const void* src, CopyContext& ctx) {
  // The target goes through the context first, so a copy can point at another object than its
  // source does.
  k.assignExact(dst, ctx.Remap(k.target(src)));
}

void ReadList(const FieldKind& k, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
  if (!j.is_array()) {
    ctx.Error(path, "expected an array");
    return;
  }
  // Sized before the loop because elements are read in place at their addresses inside the list.
  // Anything but an array returns earlier and leaves the list as it was.
  k.resize(f, j.size());
  const FieldKind& e = *k.element;
  for (std::size_t i = 0; i < j.size(); ++i) e.read(e, k.at(f, i), j[i], ctx, path + "[" + std::to_string(i) + "]");
}
void WriteList(const FieldKind& k, const void* f, Json& out) {
  out = Json::array();
  const FieldKind& e = *k.element;
  // `at` takes a mutable list, so the const is cast away; the elements are just read here.
  // CopyList does the same with its source.
  void* list = const_cast<void*>(f);
  for (std::size_t i = 0, n = k.count(f); i < n; ++i) {
    Json item;
    e.write(e, k.at(list, i), item);
    out.push_back(std::move(item));
  }
}
void CopyList(const FieldKind& k, void* dst, const void* src, CopyContext& ctx) {
  const std::size_t n = k.count(src);
  k.resize(dst, n);
  const FieldKind& e = *k.element;
  void* from = const_cast<void*>(src);
  // Goes element by element through the element's kind, so references held in a list are remapped
  // like single ones.
  for (std::size_t i = 0; i < n; ++i) e.copy(e, k.at(dst, i), k.at(from, i), ctx);
}

void ReadRecord(const FieldKind& k, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
  // The record type is looked up when a field is read, not when its kind is built, so the two may
  // be registered in either order.
  if (const TypeInfo* t = FindRecordType(*k.type)) engine::ReadRecord(t, f, j, ctx, path);
  else ctx.Error(path, "field type cannot be read from content");
}
void WriteRecord(const FieldKind& k, const void* f, Json& out) {
  if (const TypeInfo* t = FindRecordType(*k.type)) out = engine::WriteRecord(t, f);
  else out = nullptr;
}
void CopyRecord(const FieldKind& k, void* dst, const void* src, CopyContext& ctx) {
  // A type without a record description is assigned as a whole if its kind can do that; the
  // context then has no part in the copy.
  if (const TypeInfo* t = FindRecordType(*k.type)) engine::CopyRecord(t, dst, src, ctx);
  else if (k.assign) k.assign(dst, src);
}

// Numbers are accepted too, with everything but 0 counting as true. Through floats it reads as 1
// or 0, and setting it cannot fail.
const FieldKind kBool{
    .read =
        [](const FieldKind&, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
          bool& b = *static_cast<bool*>(f);
          if (j.is_boolean()) b = j.get<bool>();
          else if (j.is_number()) b = j.get<double>() != 0;
          else ctx.Error(path, "expected a bool");
        },
    .write = [](const FieldKind&, const void* f, Json& out) { out = *static_cast<const bool*>(f); },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<bool*>(d) = *static_cast<const bool*>(s); },
    .floats = 1,
    .getFloats = [](const FieldKind&, const void* f, float* out) { out[0] = *static_cast<const bool*>(f) ? 1.f : 0.f; },
    .setFloats =
        [](const FieldKind&, void* f, const float* v) {
          *static_cast<bool*>(f) = v[0] != 0;
          return true;
        },
    .size = sizeof(bool),
};

const FieldKind kFloat{
    .read = [](const FieldKind&, void* f, const Json& j, LoadContext& ctx,
               const std::string& path) { ReadReal(*static_cast<float*>(f), j, ctx, path); },
    .write = [](const FieldKind&, const void* f, Json& out) { out = *static_cast<const float*>(f); },
    .copy = &CopyBytes,
    .floats = 1,
    .getFloats = &GetVec,
    .setFloats = &SetVec,
    .size = sizeof(float),
};

// Content is read at full double precision, but float access narrows the value on the way out and
// refuses infinity and NaN on the way in.
const FieldKind kDouble{
    .read = [](const FieldKind&, void* f, const Json& j, LoadContext& ctx,
               const std::string& path) { ReadReal(*static_cast<double*>(f), j, ctx, path); },
    .write = [](const FieldKind&, const void* f, Json& out) { out = *static_cast<const double*>(f); },
    .copy = &CopyBytes,
    .floats = 1,
    .getFloats = [](const FieldKind&, const void* f,
                    float* out) { out[0] = static_cast<float>(*static_cast<const double*>(f)); },
    .setFloats =
        [](const FieldKind&, void* f, const float* v) {
          if (!FitsFloat(v[0])) return false;
          *static_cast<double*>(f) = v[0];
          return true;
        },
    .size = sizeof(double),
};

// Gives neither size nor float access, and copies by assignment because a string manages its own
// memory.
const FieldKind kString{
    .read =
        [](const FieldKind&, void* f, const Json& j, LoadContext& ctx, const std::string& path) {
          if (j.is_string()) *static_cast<std::string*>(f) = j.get<std::string>();
          else ctx.Error(path, "expected a string");
        },
    .write = [](const FieldKind&, const void* f, Json& out) { out = *static_cast<const std::string*>(f); },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<std::string*>(d) = *static_cast<const std::string*>(s); },
};

// In this kind and the next two, `floats` must equal the template argument, since GetVec and
// SetVec go by the former and ReadVec and WriteVec by the latter.
const FieldKind kVec2{.read = &ReadVec<2>, .write = &WriteVec<2>, .copy = &CopyBytes, .floats = 2,
                      .getFloats = &GetVec, .setFloats = &SetVec, .size = sizeof(Vector2)};
const FieldKind kVec3{.read = &ReadVec<3>, .write = &WriteVec<3>, .copy = &CopyBytes, .floats = 3,
                      .getFloats = &GetVec, .setFloats = &SetVec, .size = sizeof(Vector3)};
const FieldKind kVec4{.read = &ReadVec<4>, .write = &WriteVec<4>, .copy = &CopyBytes, .floats = 4,
                      .getFloats = &GetVec, .setFloats = &SetVec, .size = sizeof(Vector4)};

// Rotations are written as Euler degrees [x, y, z]; four numbers are read as x, y, z, w. Curves
// see the Euler degrees.
const FieldKind kQuat{
    .read =
        [](const FieldKind&, void* field, const Json& j, LoadContext& ctx, const std::string& path) {
          Quaternion& f = *static_cast<Quaternion*>(field);
          if (j.is_array() && j.size() == 4) {
            float q[4] = {f.x, f.y, f.z, f.w};
            ReadVectorComponents(q, 4, j, ctx, path);
            // The constructor takes w first while the JSON has it last: [0, 0, 0, 1] becomes
            // Quaternion(1, 0, 0, 0), no rotation.
            f = Quaternion(q[3], q[0], q[1], q[2]);
            return;
          }
          // Filled with the current angles because ReadVectorComponents leaves its output alone on
          // a bad element; the line after it then sets the same rotation again.
          Vector3 e = EulerAngles(f);
          float v[3] = {e.x, e.y, e.z};
          if (!j.is_array() || j.size() != 3) {
            ctx.Error(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            return;
          }
          ReadVectorComponents(v, 3, j, ctx, path);
          f = Euler(Vector3{v[0], v[1], v[2]});
        },
    .write =
        [](const FieldKind&, const void* f, Json& out) {
          const Vector3 e = EulerAngles(*static_cast<const Quaternion*>(f));
          out = Json::array({e.x, e.y, e.z});
        },
    .copy = &CopyBytes,
    .floats = 3,
    .getFloats =
        [](const FieldKind&, const void* f, float* out) {
          // Gives three angles although four numbers are stored, which is why `floats` is 3 while
          // `size`, used by CopyBytes, covers the whole quaternion.
          const Vector3 e = EulerAngles(*static_cast<const Quaternion*>(f));
          out[0] = e.x;
          out[1] = e.y;
          out[2] = e.z;
        },
    .setFloats =
        [](const FieldKind&, void* f, const float* v) {
          if (!FitsFloat(v[0]) || !FitsFloat(v[1]) || !FitsFloat(v[2])) return false;
          *static_cast<Quaternion*>(f) = Euler(Vector3{v[0], v[1], v[2]});
          return true;
        },
    .size = sizeof(Quaternion),
};

// std::vector<bool> packs its elements, so they have no address of their own to hand to an element
// kind as ReadList does. Each value passes through a local bool instead.
const FieldKind kBoolList{
    .read =
        [](const FieldKind&, void* field, const Json& j, LoadContext& ctx, const std::string& path) {
          if (!j.is_array()) {
            ctx.Error(path, "expected an array");
            return;
          }
          auto& f = *static_cast<std::vector<bool>*>(field);
          // Replaces the old contents at once, so an element that cannot be read ends up false.
          f.assign(j.size(), false);
          for (std::size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            kBool.read(kBool, &b, j[i], ctx, path + "[" + std::to_string(i) + "]");
            f[i] = b;
          }
        },
    .write =
        [](const FieldKind&, const void* f, Json& out) {
          out = Json::array();
          for (bool b : *static_cast<const std::vector<bool>*>(f)) out.push_back(b);
        },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<std::vector<bool>*>(d) = *static_cast<const std::vector<bool>*>(s); },
};

}  // namespace kinds
}  // namespace engine
