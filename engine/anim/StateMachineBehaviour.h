#pragma once
// Behaviours attached to animator states in content:
//
//   { "name": "Reload", "length": 2.1, "behaviours": [
//       { "type": "ChangeBoolValue", "fields": { "boolName": "Reloading", "value": true } } ] }
//
// A type registers itself by name with its fields, next to its members:
//
//   KESTREL_STATE_BEHAVIOUR(ChangeBoolValue) { t.Field("boolName", &ChangeBoolValue::boolName); }
//
// The controller keeps one configured instance per entry; every animator playing the controller
// gets copies of its own (fields copied as Instantiate copies them), so behaviours may keep state.
// When they are called is described in Animator.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
  virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);

  // Registered type name ("ChangeBoolValue").
  const std::string& TypeName() const;
};

class StateBehaviours {
 public:
  struct Type {
    TypeInfo info;  // name and fields
    std::function<std::unique_ptr<StateMachineBehaviour>()> create;
    void* (*self)(StateMachineBehaviour*) = nullptr;  // the object the field accessors expect
    void* Self(StateMachineBehaviour* b) const { return self(b); }
    const void* Self(const StateMachineBehaviour* b) const { return self(const_cast<StateMachineBehaviour*>(b)); }
  };

  static const Type* Find(const std::string& name);
  static const Type* Find(std::type_index type);
  // A fresh instance with the fields of `original`.
  static std::unique_ptr<StateMachineBehaviour> Clone(const StateMachineBehaviour& original);

  template <class T>
  struct Registrar {
    Registrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
      static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
      Type& t = Add(name, typeid(T), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
      t.self = [](StateMachineBehaviour* b) -> void* { return static_cast<T*>(b); };
      TypeBuilder<T> builder(t.info);
      describe(builder);
    }
  };

 private:
  static Type& Add(const std::string& name, std::type_index type,
                   std::function<std::unique_ptr<StateMachineBehaviour>()> create);
};

}  // namespace engine

#define KESTREL_STATE_BEHAVIOUR(Type)                                                                  \
  static void kestrel_describe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t);                \
  static const ::engine::StateBehaviours::Registrar<Type> kestrel_state_behaviour_##Type(              \
      #Type, &kestrel_describe_##Type);                                                                \
  static void kestrel_describe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
