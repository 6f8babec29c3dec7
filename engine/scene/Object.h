#pragma once
// Base of everything a reference can point at (scene objects, components, assets), and Ref<T>,
// the only way one object refers to another: a Ref reads as null once its target is destroyed
// or its scene unloaded ("destroyed equals null").
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.h"

namespace engine {

// Shared between an object and every Ref to it; outlives the object.
struct Lifetime {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The object's name (a component answers its scene object's name).
  virtual const std::string& GetName() const { return name_; }
  virtual void SetName(const std::string& name) { name_ = name; }
  std::int64_t GetInstanceID() const { return id_; }
  bool IsAlive() const { return lifetime_->alive; }
  const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

 protected:
  // Called by the engine when the object dies; later Refs read null.
  void MarkDead() { lifetime_->alive = false; }
  friend class World;
  friend class GameObject;
  std::string name_;

 private:
  std::shared_ptr<Lifetime> lifetime_;
  std::int64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  // Alive and set.
  bool valid() const { return ptr_ && life_->alive; }
  explicit operator bool() const { return valid(); }
  T* get() const { return valid() ? ptr_ : nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }

  // Raw target even when dead; only for identity (remapping, list bookkeeping).
  T* raw() const { return ptr_; }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return !valid(); }

 private:
  void Reset(T* p) {
    ptr_ = p;
    if (p) {
      life_ = static_cast<const Object*>(p)->lifetime();
    } else {
      life_.reset();
    }
  }
  T& deref() const {
    if (!valid()) throw MissingReference(std::string("The object of type ") + TypeLabel() +
                                         " has been destroyed or was never assigned");
    return *ptr_;
  }
  static const char* TypeLabel();

  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

// A readable type label for error messages (the demangled name without namespaces).
std::string ReadableTypeName(const char* mangled);

template <class T>
const char* Ref<T>::TypeLabel() {
  static const std::string label = ReadableTypeName(typeid(T).name());
  return label.c_str();
}

// True when the pointer is set and alive, mirroring the engine's implicit bool of objects.
inline bool Alive(const Object* o) { return o && o->IsAlive(); }

}  // namespace engine
