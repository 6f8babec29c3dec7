#pragma once
// The reflection registry: each component (or plain record) type describes its editor fields and
// its methods callable by name once, next to its members:
//
//   KESTREL_COMPONENT(FPSPlayer, Behaviour) {
//     t.Field("hitPoints", &FPSPlayer::hitPoints);
//     t.Method("Die", &FPSPlayer::Die);
//     t.Method("FadeIn", &PainFade::FadeIn);   // a method returning Sequence starts by name
//   }
//
// The registry gives creation by type name (scene files), field assignment from JSON, field
// copying for Instantiate (references inside the copied tree are remapped), field output for
// the runner's "inspect", and calls by name with Value arguments.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/Value.h"

namespace engine {

// One described field: its kind and how to reach the member in an object of its type.
struct FieldInfo {
  std::string name;
  const FieldKind* kind = nullptr;

  void* At(void* obj) const { return at_(*this, obj); }
  const void* At(const void* obj) const { return at_(*this, const_cast<void*>(obj)); }
  // Reading from content (errors go to `ctx` naming `path`), writing for inspection, copying.
  void read(void* obj, const Json& value, LoadContext& ctx, const std::string& path) const;
  Json write(const void* obj) const;
  void copy(void* dst, const void* src, CopyContext& ctx) const;

  template <class T, class F>
  void SetMember(F T::*member) {
    static_assert(sizeof(member) <= sizeof(member_));
    std::memcpy(member_, &member, sizeof(member));
    at_ = [](const FieldInfo& self, void* obj) -> void* {
      F T::*m;
      std::memcpy(&m, self.member_, sizeof(m));
      return &(static_cast<T*>(obj)->*m);
    };
  }

 private:
  alignas(std::max_align_t) unsigned char member_[2 * sizeof(void*)] = {};
  void* (*at_)(const FieldInfo&, void*) = nullptr;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  // Plain methods: called, result dropped. Sequence methods: `start` returns the sequence.
  std::function<void(Component*, const std::vector<Value>&)> call;
  std::function<Sequence(Component*, const std::vector<Value>&)> start;
  bool isSequence() const { return static_cast<bool>(start); }
};

struct TypeInfo {
  std::string name;
  std::string baseName;  // empty for roots
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // null for records and abstract types
  unsigned frameCalls = 0;
  std::vector<FieldInfo> fields;    // this type's own fields, in declaration order
  std::vector<MethodInfo> methods;  // this type's own methods

  const TypeInfo* base() const;
  bool IsA(const std::string& typeName) const;  // this type or one of its bases
  const FieldInfo* FindField(const std::string& field) const;     // walks the bases
  const MethodInfo* FindMethod(const std::string& method) const;  // walks the bases
  // Every field, bases first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class Registry {
 public:
  static TypeInfo& Add(TypeInfo info);
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();
  // Creates a component of a registered, creatable type; null when unknown.
  static std::unique_ptr<Component> Create(const std::string& name);
  // More of a type whose description lives in another file: run now when the type is described,
  // else as soon as it is.
  static void Extend(std::type_index type, std::function<void(TypeInfo&)> more);
  static void Described(TypeInfo& info);
};

// Assigns the type information and frame-call bits to a freshly made component.
struct ComponentAccess {
  static void Bind(Component* c, const TypeInfo* type);
  static bool DestroyQueued(const Component* c) { return c->destroyQueued_; }
};

// ---- binding Value arguments to parameters ----
template <class P>
struct ArgBinder {
  using D = std::remove_cvref_t<P>;
  static D Bind(const Value& v) {
    if constexpr (std::is_same_v<D, bool>) return v.AsBool();
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(v.AsInt());
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.AsInt());
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.AsFloat());
    else if constexpr (std::is_same_v<D, std::string>) return v.AsString();
    else if constexpr (std::is_same_v<D, Value>) return v;
    else if constexpr (std::is_pointer_v<D>) return ObjectAs<std::remove_pointer_t<D>>(v.AsObject());
    else if constexpr (IsRef<D>::value) return D(ObjectAs<typename IsRef<D>::Target>(v.AsObject()));
    else static_assert(sizeof(D) == 0, "unsupported parameter type for a call by name");
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const std::string& name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = KindOf<F>();
    f.SetMember(member);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A base type content may not attach on its own (as an abstract class cannot be).
  TypeBuilder& Abstract() {
    info_.create = nullptr;
    return *this;
  }

  template <class C, class R, class... A>
  TypeBuilder& Method(const std::string& name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(A);
    if constexpr (std::is_same_v<R, Sequence>) {
      m.start = [fn](Component* c, const std::vector<Value>& args) {
        return CallWith(static_cast<T*>(c), fn, args, std::index_sequence_for<A...>{});
      };
    } else {
      m.call = [fn](Component* c, const std::vector<Value>& args) {
        CallWith(static_cast<T*>(c), fn, args, std::index_sequence_for<A...>{});
      };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class C, class R, class... A, std::size_t... I>
  static R CallWith(T* self, R (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    static const Value kNone;
    return (self->*fn)(ArgBinder<A>::Bind(I < args.size() ? args[I] : kNone)...);
  }
  TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
  TypeRegistrar(const char* name, const char* base, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.baseName = base ? base : "";
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      info.frameCalls = DetectFrameCalls<T>();
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
      }
    }
    TypeInfo& stored = Registry::Add(std::move(info));
    TypeBuilder<T> builder(stored);
    describe(builder);
    Registry::Described(stored);
  }
};

template <class T>
struct TypeExtender {
  explicit TypeExtender(void (*describe)(TypeBuilder<T>&)) {
    Registry::Extend(typeid(T), [describe](TypeInfo& info) {
      TypeBuilder<T> builder(info);
      describe(builder);
    });
  }
};

}  // namespace engine

#define KESTREL_DESCRIBE_NAMED(Type, Name, BaseName)                                                    \
  static void kestrel_describe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t);                 \
  static const ::engine::TypeRegistrar<Type> kestrel_registrar_##Type(Name, BaseName,                   \
                                                                       &kestrel_describe_##Type);       \
  static void kestrel_describe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
#define KESTREL_DESCRIBE_IMPL(Type, BaseName) KESTREL_DESCRIBE_NAMED(Type, #Type, BaseName)

// A component type with its base's registered name: KESTREL_COMPONENT(FPSPlayer, Behaviour) { ... }
#define KESTREL_COMPONENT(Type, Base) KESTREL_DESCRIBE_IMPL(Type, #Base)
// A component type content names differently from its class ("AI.IKHandler" for AI::IKHandler).
#define KESTREL_COMPONENT_AS(Type, Name, Base) KESTREL_DESCRIBE_NAMED(Type, Name, #Base)
// More fields and methods of a component described in another file of the same class.
#define KESTREL_COMPONENT_MORE(Type, Tag)                                                               \
  static void kestrel_more_##Type##_##Tag([[maybe_unused]] ::engine::TypeBuilder<Type>& t);            \
  static const ::engine::TypeExtender<Type> kestrel_extender_##Type##_##Tag(&kestrel_more_##Type##_##Tag); \
  static void kestrel_more_##Type##_##Tag([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
// A plain record (struct) used as a field: KESTREL_RECORD(WeaponSlot) { t.Field(...); }
#define KESTREL_RECORD(Type) KESTREL_DESCRIBE_IMPL(Type, "")
