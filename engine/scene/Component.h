#pragma once
// Components and behaviours. A component type takes only the frame calls it overrides:
// the registry detects the overrides at compile time, so an idle component costs nothing per frame.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/Value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Bits of the frame calls a component type overrides.
enum FrameCall : unsigned {
  kCallUpdate = 1u << 0,
  kCallLateUpdate = 1u << 1,
  kCallFixedUpdate = 1u << 2,
  kCallAnimatorIK = 1u << 3,  // called by its object's animator, never listed by the world
  // Not frame lists: whether stay contacts are worth delivering to the type at all.
  kCallTriggerStay = 1u << 4,
  kCallCollisionStay = 1u << 5,
  // Whether trigger events are worth delivering at all (the physics builds no trigger pair for
  // objects none of whose components take them).
  kCallTriggerEnter = 1u << 6,
  kCallTriggerExit = 1u << 7,
  kCallOnGUI = 1u << 8,  // called by the immediate-mode GUI pass (engine/ui/Gui.h), not listed
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& GetName() const override;
  void SetName(const std::string& name) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Registered type of this component (null for types that were never registered).
  const TypeInfo* typeInfo() const { return type_; }
  const std::string& TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Messages by name to this component's object (see GameObject::SendMessage).
  void SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = false) const;
  void SendMessageUpwards(const std::string& method, const Value& arg = {}, bool requireReceiver = false) const;
  void BroadcastMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = false) const;

  // --- engine calls (each runs inside the callback guard) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  // The inverse-kinematics pass of the animator on this object, once per IK layer (Animator.h).
  virtual void OnAnimatorIK(int /*layerIndex*/) {}
  // The immediate-mode GUI pass, once per drawn frame (engine/ui/Gui.h).
  virtual void OnGUI() {}

  // Whether the type overrides OnTriggerStay (trigger) or OnCollisionStay.
  bool TakesStay(bool trigger) const { return frameCalls_ & (trigger ? kCallTriggerStay : kCallCollisionStay); }
  // Whether the type overrides any of the trigger callbacks.
  bool TakesTriggerEvents() const { return frameCalls_ & (kCallTriggerEnter | kCallTriggerStay | kCallTriggerExit); }

  bool TakesGUI() const { return frameCalls_ & kCallOnGUI; }

  // Components that are not behaviours count as always enabled.
  virtual bool IsEnabledSelf() const { return true; }
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

 private:
  friend class GameObject;
  friend class World;
  friend struct ComponentAccess;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  unsigned frameCalls_ = 0;       // FrameCall bits
  std::int64_t serial_ = 0;       // creation order: the order on every frame list
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;    // OnEnable ran and OnDisable has not
  bool destroyQueued_ = false;
  bool dying_ = false;            // its OnDisable/OnDestroy are running or ran
  bool startQueued_ = false;      // waiting in the world's Start queue
  int listIndex_[3] = {-1, -1, -1};  // slot on the Update, LateUpdate and FixedUpdate lists
  int routineCount_ = 0;          // sequences owned (only behaviours start them)
  int invokeCount_ = 0;           // delayed calls pending
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }

  // Delayed calls by name (scaled time). A delay of 0 runs in a later frame, never inline.
  // Names are views, so rescheduling a call every frame copies no string.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Timed sequences. The first step runs inside StartCoroutine; the handle is null when the
  // sequence could not start.
  CoroutineHandle StartCoroutine(Sequence sequence);
  CoroutineHandle StartCoroutine(const std::string& method, const Value& arg = {});
  void StopCoroutine(const CoroutineHandle& routine);
  void StopCoroutine(const std::string& method);
  void StopAllCoroutines();

 private:
  bool enabled_ = true;
};

using MonoBehaviour = Behaviour;

// Which frame calls a component type overrides (a type that declares none takes none).
// An override declared private cannot be named from here, which also tells it is there.
namespace detail {
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; })
    return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool OverridesOnAnimatorIK() {
  if constexpr (requires { &T::OnAnimatorIK; })
    return !std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>;
  else return true;
}
template <class T>
constexpr bool OverridesTriggerStay() {
  if constexpr (requires { &T::OnTriggerStay; })
    return !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)>;
  else return true;
}
template <class T>
constexpr bool OverridesTriggerEnter() {
  if constexpr (requires { &T::OnTriggerEnter; })
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)>;
  else return true;
}
template <class T>
constexpr bool OverridesTriggerExit() {
  if constexpr (requires { &T::OnTriggerExit; })
    return !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)>;
  else return true;
}
template <class T>
constexpr bool OverridesCollisionStay() {
  if constexpr (requires { &T::OnCollisionStay; })
    return !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>;
  else return true;
}
template <class T>
constexpr bool OverridesOnGUI() {
  if constexpr (requires { &T::OnGUI; }) return !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
  else return true;
}
}  // namespace detail

template <class T>
constexpr unsigned DetectFrameCalls() {
  unsigned m = 0;
  if constexpr (detail::OverridesUpdate<T>()) m |= kCallUpdate;
  if constexpr (detail::OverridesLateUpdate<T>()) m |= kCallLateUpdate;
  if constexpr (detail::OverridesFixedUpdate<T>()) m |= kCallFixedUpdate;
  if constexpr (detail::OverridesOnAnimatorIK<T>()) m |= kCallAnimatorIK;
  if constexpr (detail::OverridesTriggerStay<T>()) m |= kCallTriggerStay;
  if constexpr (detail::OverridesCollisionStay<T>()) m |= kCallCollisionStay;
  if constexpr (detail::OverridesTriggerEnter<T>()) m |= kCallTriggerEnter;
  if constexpr (detail::OverridesTriggerExit<T>()) m |= kCallTriggerExit;
  if constexpr (detail::OverridesOnGUI<T>()) m |= kCallOnGUI;
  return m;
}

}  // namespace engine
