#pragma once
// How each field kind is read from content JSON, written for inspection, and copied by
// Instantiate (with references into the copied tree remapped to the copy).
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct TypeInfo;

// Resolves references while a scene or prefab file is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual Object* ResolveRef(long long id, const std::string& path) = 0;
  virtual GameObject* LoadPrefab(const std::string& contentPath, const std::string& path) = 0;
  virtual Object* LoadAsset(const std::string& contentPath, std::type_index type, const std::string& path) = 0;
  // Logs an error naming the file and the JSON path; loading goes on without the item.
  virtual void Error(const std::string& path, const std::string& message) = 0;
};

// Original-to-copy map of an Instantiate.
struct CopyContext {
  std::unordered_map<const Object*, Object*> map;
  Object* Remap(Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  }
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// An object seen as a U: a scene object answers its transform or its component of type U;
// a component answers its object, its transform or a sibling component of type U.
template <class U>
U* ObjectAs(Object* o) {
  if (!Alive(o)) return nullptr;
  if (auto* direct = dynamic_cast<U*>(o)) return direct;
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
  }
  if (!go) return nullptr;
  if constexpr (std::is_same_v<U, GameObject>) {
    return go;
  } else if constexpr (std::is_base_of_v<Component, U>) {
    return go->GetComponent<U>();
  } else {
    return nullptr;
  }
}

// Record (plain struct) fields go through their registered description.
const TypeInfo* FindRecordType(std::type_index type);
void ReadRecord(const TypeInfo* type, void* obj, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
nlohmann::json WriteRecord(const TypeInfo* type, const void* obj);
void CopyRecord(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx);
void ReadVectorComponents(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
// The object at a path of names below `root` ("" is root itself); null when there is none.
GameObject* FindUnder(GameObject* root, const std::string& path);
// null, { "ref": ID } (optionally with "path" of names below that object and a "component" type),
// { "prefab": PATH } or { "asset": PATH }.
Object* ReadReference(const nlohmann::json& j, std::type_index type, LoadContext& ctx, const std::string& path);
nlohmann::json WriteReference(const Object* o);

template <class F, class Enable = void>
struct FieldIO {
  static void Read(F& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (const TypeInfo* t = FindRecordType(typeid(F))) {
      ReadRecord(t, &f, j, ctx, path);
    } else {
      ctx.Error(path, "field type cannot be read from content");
    }
  }
  static nlohmann::json Write(const F& f) {
    if (const TypeInfo* t = FindRecordType(typeid(F))) return WriteRecord(t, &f);
    return nullptr;
  }
  static void Copy(F& dst, const F& src, CopyContext& ctx) {
    if (const TypeInfo* t = FindRecordType(typeid(F))) {
      CopyRecord(t, &dst, &src, ctx);
    } else if constexpr (std::is_copy_assignable_v<F>) {
      dst = src;
    }
  }
};

// The arithmetic type that holds a field's numbers (an enum's underlying type).
template <class F, bool = std::is_enum_v<F>>
struct NumberOf {
  using type = F;
};
template <class F>
struct NumberOf<F, true> {
  using type = std::underlying_type_t<F>;
};

template <class F>
struct FieldIO<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_enum_v<F>>> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if constexpr (std::is_same_v<F, bool>) {
      if (j.is_boolean()) f = j.get<bool>();
      else if (j.is_number()) f = j.get<double>() != 0;
      else ctx.Error(path, "expected a bool");
    } else {
      if (j.is_number()) {
        // A value the field cannot hold is an error, not a wrapped or undefined conversion.
        const double d = j.get<double>();
        using L = std::numeric_limits<typename NumberOf<F>::type>;
        if (std::is_floating_point_v<F> ? std::fabs(d) <= static_cast<double>(L::max())
                                        : d >= static_cast<double>(L::lowest()) && d < static_cast<double>(L::max()) + 1.0)
          f = static_cast<F>(d);
        else
          ctx.Error(path, "the number is out of range for the field");
      } else if (j.is_boolean()) {
        f = static_cast<F>(j.get<bool>() ? 1 : 0);
      } else {
        ctx.Error(path, "expected a number");
      }
    }
  }
  static nlohmann::json Write(const F& f) {
    if constexpr (std::is_enum_v<F>) return static_cast<long long>(f);
    else return f;
  }
  static void Copy(F& dst, const F& src, CopyContext&) { dst = src; }
};

template <>
struct FieldIO<std::string> {
  static void Read(std::string& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_string()) f = j.get<std::string>();
    else ctx.Error(path, "expected a string");
  }
  static nlohmann::json Write(const std::string& f) { return f; }
  static void Copy(std::string& dst, const std::string& src, CopyContext&) { dst = src; }
};

template <glm::length_t N>
struct FieldIO<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(V& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    float tmp[4] = {f[0], N > 1 ? f[1] : 0, N > 2 ? f[2] : 0, N == 4 ? f[3] : 1};
    if constexpr (N == 4) {
      // Colours may omit alpha.
      if (j.is_array() && j.size() == 3) tmp[3] = 1;
    }
    ReadVectorComponents(tmp, N, j, ctx, path);
    for (int i = 0; i < N; ++i) f[i] = tmp[i];
  }
  static nlohmann::json Write(const V& f) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(f[i]);
    return a;
  }
  static void Copy(V& dst, const V& src, CopyContext&) { dst = src; }
};

// Rotations are written as Euler degrees [x, y, z]; four numbers are read as x, y, z, w.
template <>
struct FieldIO<Quaternion> {
  static void Read(Quaternion& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
  static nlohmann::json Write(const Quaternion& f);
  static void Copy(Quaternion& dst, const Quaternion& src, CopyContext&) { dst = src; }
};

template <class U>
struct FieldIO<Ref<U>> {
  static void Read(Ref<U>& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    Object* o = ReadReference(j, typeid(U), ctx, path);
    U* target = ObjectAs<U>(o);
    if (o && !target) ctx.Error(path, "reference does not name an object of the field's type");
    f = target;
  }
  static nlohmann::json Write(const Ref<U>& f) { return WriteReference(f.get()); }
  static void Copy(Ref<U>& dst, const Ref<U>& src, CopyContext& ctx) {
    dst = dynamic_cast<U*>(ctx.Remap(src.get()));
  }
};

template <class E>
struct FieldIO<std::vector<E>> {
  static void Read(std::vector<E>& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) {
      ctx.Error(path, "expected an array");
      return;
    }
    f.clear();
    f.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldIO<E>::Read(f[i], j[i], ctx, path + "[" + std::to_string(i) + "]");
    }
  }
  static nlohmann::json Write(const std::vector<E>& f) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : f) a.push_back(FieldIO<E>::Write(e));
    return a;
  }
  static void Copy(std::vector<E>& dst, const std::vector<E>& src, CopyContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldIO<E>::Copy(dst[i], src[i], ctx);
  }
};

// std::vector<bool> hands out proxies, so it is read element by element.
template <>
struct FieldIO<std::vector<bool>> {
  static void Read(std::vector<bool>& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) {
      ctx.Error(path, "expected an array");
      return;
    }
    f.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
      bool b = false;
      FieldIO<bool>::Read(b, j[i], ctx, path + "[" + std::to_string(i) + "]");
      f[i] = b;
    }
  }
  static nlohmann::json Write(const std::vector<bool>& f) {
    nlohmann::json a = nlohmann::json::array();
    for (bool b : f) a.push_back(b);
    return a;
  }
  static void Copy(std::vector<bool>& dst, const std::vector<bool>& src, CopyContext&) { dst = src; }
};

}  // namespace engine
