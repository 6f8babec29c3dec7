#pragma once
// The closed set of field kinds a described field may have: bool, integers and enums (stored as
// their numbers), float, double, string, vectors and colours, quaternions, references to
// objects, components and assets, lists of these, and plain records. Each kind is a small table
// of functions living in engine sources (read from content JSON, write for inspection, copy for
// Instantiate, and floats for animation curves); the templates here only pick the table, so a
// component's header never sees the JSON library.
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <glm/fwd.hpp>

#include "engine/scene/Component.h"

namespace engine {

using Json = nlohmann::json;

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

namespace detail {
enum class SeenAs { Other, SceneObject, Component };
// `cast` is a dynamic_cast to the wanted type, so the lookup itself lives in engine sources.
void* ObjectAsImpl(Object* o, void* (*cast)(Object*), SeenAs want);
}  // namespace detail

// An object seen as a U: a scene object answers its transform or its component of type U;
// a component answers its object, its transform or a sibling component of type U.
template <class U>
U* ObjectAs(Object* o) {
  constexpr detail::SeenAs want = [] {
    if constexpr (std::is_same_v<U, GameObject>) return detail::SeenAs::SceneObject;
    else if constexpr (std::is_base_of_v<Component, U>) return detail::SeenAs::Component;
    else return detail::SeenAs::Other;
  }();
  return static_cast<U*>(detail::ObjectAsImpl(o, [](Object* x) -> void* { return dynamic_cast<U*>(x); }, want));
}

struct FieldKind {
  using ReadFn = void (*)(const FieldKind& kind, void* field, const Json& j, LoadContext& ctx, const std::string& path);
  using WriteFn = void (*)(const FieldKind& kind, const void* field, Json& out);
  using CopyFn = void (*)(const FieldKind& kind, void* dst, const void* src, CopyContext& ctx);
  // The field as `floats` numbers for animation curves; a value the field cannot hold is refused
  // (false) and nothing is written.
  using GetFloatsFn = void (*)(const FieldKind& kind, const void* field, float* out);
  using SetFloatsFn = bool (*)(const FieldKind& kind, void* field, const float* v);

  ReadFn read = nullptr;
  WriteFn write = nullptr;
  CopyFn copy = nullptr;
  int floats = 0;  // 0: no float form
  GetFloatsFn getFloats = nullptr;
  SetFloatsFn setFloats = nullptr;

  // Numbers: width in bytes and signedness; enums are written as signed numbers.
  int size = 0;
  bool isSigned = false;
  bool isEnum = false;
  // References: the target type, the object seen as it (false when it is not one), the plain
  // typed assignment used by copies, and the target.
  const std::type_info* type = nullptr;  // also the record's type
  bool (*assignAs)(void* field, Object* o) = nullptr;
  void (*assignExact)(void* field, Object* o) = nullptr;
  Object* (*target)(const void* field) = nullptr;
  // Lists: the element's kind and the list's size, resize and elements.
  const FieldKind* element = nullptr;
  std::size_t (*count)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t n) = nullptr;
  void* (*at)(void* list, std::size_t i) = nullptr;
  // Records and other types: plain assignment where the type has one.
  void (*assign)(void* dst, const void* src) = nullptr;
};

// The engine's kinds, in engine sources.
namespace kinds {
extern const FieldKind kBool;
extern const FieldKind kFloat;
extern const FieldKind kDouble;
extern const FieldKind kString;
extern const FieldKind kVec2;
extern const FieldKind kVec3;
extern const FieldKind kVec4;
extern const FieldKind kQuat;
extern const FieldKind kBoolList;

void ReadInteger(const FieldKind&, void*, const Json&, LoadContext&, const std::string&);
void WriteInteger(const FieldKind&, const void*, Json&);
void CopyBytes(const FieldKind&, void*, const void*, CopyContext&);
void GetInteger(const FieldKind&, const void*, float*);
bool SetInteger(const FieldKind&, void*, const float*);

void ReadRef(const FieldKind&, void*, const Json&, LoadContext&, const std::string&);
void WriteRef(const FieldKind&, const void*, Json&);
void CopyRef(const FieldKind&, void*, const void*, CopyContext&);

void ReadList(const FieldKind&, void*, const Json&, LoadContext&, const std::string&);
void WriteList(const FieldKind&, const void*, Json&);
void CopyList(const FieldKind&, void*, const void*, CopyContext&);

void ReadRecord(const FieldKind&, void*, const Json&, LoadContext&, const std::string&);
void WriteRecord(const FieldKind&, const void*, Json&);
void CopyRecord(const FieldKind&, void*, const void*, CopyContext&);
}  // namespace kinds

// Picks the kind of a field of type F. A type with its own content form names its kind as a
// static member `kFieldKind` (defined in its source file).
template <class F, class Enable = void>
struct FieldKindFor {
  static constexpr FieldKind kind{
      .read = &kinds::ReadRecord,
      .write = &kinds::WriteRecord,
      .copy = &kinds::CopyRecord,
      .type = &typeid(F),
      .assign = [] {
        if constexpr (std::is_copy_assignable_v<F>)
          return +[](void* d, const void* s) { *static_cast<F*>(d) = *static_cast<const F*>(s); };
        else
          return static_cast<void (*)(void*, const void*)>(nullptr);
      }(),
  };
};

template <class F>
constexpr const FieldKind* KindOf() {
  if constexpr (requires { F::kFieldKind; }) return &F::kFieldKind;
  else return &FieldKindFor<F>::kind;
}

template <class F>
struct FieldKindFor<F, std::enable_if_t<(std::is_integral_v<F> && !std::is_same_v<F, bool>) || std::is_enum_v<F>>> {
  static constexpr FieldKind kind{
      .read = &kinds::ReadInteger,
      .write = &kinds::WriteInteger,
      .copy = &kinds::CopyBytes,
      .floats = 1,
      .getFloats = &kinds::GetInteger,
      .setFloats = &kinds::SetInteger,
      .size = sizeof(F),
      .isSigned = [] {
        if constexpr (std::is_enum_v<F>) return std::is_signed_v<std::underlying_type_t<F>>;
        else return std::is_signed_v<F>;
      }(),
      .isEnum = std::is_enum_v<F>,
  };
};

template <class F>
struct FieldKindFor<F, std::enable_if_t<std::is_same_v<F, bool>>> {
  static constexpr const FieldKind& kind = kinds::kBool;
};
template <>
struct FieldKindFor<float> {
  static constexpr const FieldKind& kind = kinds::kFloat;
};
template <>
struct FieldKindFor<double> {
  static constexpr const FieldKind& kind = kinds::kDouble;
};
template <>
struct FieldKindFor<std::string> {
  static constexpr const FieldKind& kind = kinds::kString;
};
template <>
struct FieldKindFor<glm::vec2> {
  static constexpr const FieldKind& kind = kinds::kVec2;
};
template <>
struct FieldKindFor<glm::vec3> {
  static constexpr const FieldKind& kind = kinds::kVec3;
};
template <>
struct FieldKindFor<glm::vec4> {
  static constexpr const FieldKind& kind = kinds::kVec4;
};
// Rotations are written as Euler degrees [x, y, z]; four numbers are read as x, y, z, w.
template <>
struct FieldKindFor<glm::quat> {
  static constexpr const FieldKind& kind = kinds::kQuat;
};
// std::vector<bool> hands out proxies, so it has a kind of its own.
template <>
struct FieldKindFor<std::vector<bool>> {
  static constexpr const FieldKind& kind = kinds::kBoolList;
};

template <class U>
struct FieldKindFor<Ref<U>> {
  static constexpr FieldKind kind{
      .read = &kinds::ReadRef,
      .write = &kinds::WriteRef,
      .copy = &kinds::CopyRef,
      .type = &typeid(U),
      .assignAs = +[](void* f, Object* o) {
        U* t = ObjectAs<U>(o);
        *static_cast<Ref<U>*>(f) = t;
        return t != nullptr;
      },
      .assignExact = +[](void* f, Object* o) { *static_cast<Ref<U>*>(f) = dynamic_cast<U*>(o); },
      .target = +[](const void* f) -> Object* { return static_cast<const Ref<U>*>(f)->get(); },
  };
};

template <class E>
struct FieldKindFor<std::vector<E>, std::enable_if_t<!std::is_same_v<E, bool>>> {
  using L = std::vector<E>;
  static constexpr FieldKind kind{
      .read = &kinds::ReadList,
      .write = &kinds::WriteList,
      .copy = &kinds::CopyList,
      .element = KindOf<E>(),
      .count = +[](const void* l) { return static_cast<const L*>(l)->size(); },
      .resize =
          +[](void* l, std::size_t n) {
            static_cast<L*>(l)->clear();
            static_cast<L*>(l)->resize(n);
          },
      .at = +[](void* l, std::size_t i) -> void* { return &(*static_cast<L*>(l))[i]; },
  };
};

}  // namespace engine
