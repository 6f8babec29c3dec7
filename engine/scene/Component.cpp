/*
 * Forwards a component's name, tag and messages to its object, and hands a behaviour's timed work
 * to the running world. Without an object the first group falls back to stored or empty values or
 * does nothing. The second group fetches the world anew on each call: starting work without one
 * logs an error, while stopping and asking quietly do nothing or answer false. Where a method name
 * is passed by pointer, null stands for all of the behaviour's entries.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace {
// Returned by reference from tag(), as kUnknownType is from TypeName(), so both need static
// lifetime; a temporary would dangle.
const std::string kEmpty;
const std::string kUnknownType = "Component";

World::Impl* ImplFor(const Behaviour* b, const char* what) {
  World::Impl* impl = CurrentImpl();
  if (!impl) Log::Error(b->TypeName() + "." + what + ": no world is running");
  return impl;
}
}  // namespace

namespace {
std::int64_t g_nextSerial = 1;
}

Component::Component() : serial_(g_nextSerial++) {}
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::GetName() const { return gameObject_ ? gameObject_->GetName() : name_; }

void Component::SetName(const std::string& name) {
  // Renames the whole object, so its other components report the new name too; name_ serves just
  // while there is no object.
  if (gameObject_) gameObject_->SetName(name);
  else name_ = name;
}

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag : kEmpty; }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

const std::string& Component::TypeName() const { return type_ ? type_->name : kUnknownType; }

bool Component::isActiveAndEnabled() const {
  return IsEnabledSelf() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) const {
  if (gameObject_) gameObject_->SendMessage(method, arg, requireReceiver);
}
void Component::SendMessageUpwards(const std::string& method, const Value& arg, bool requireReceiver) const {
  if (gameObject_) gameObject_->SendMessageUpwards(method, arg, requireReceiver);
}
void Component::BroadcastMessage(const std::string& method, const Value& arg, bool requireReceiver) const {
  if (gameObject_) gameObject_->BroadcastMessage(method, arg, requireReceiver);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the world is told, so that code run by the notification already sees the new
  // state.
  enabled_ = value;
  if (auto* impl = CurrentImpl()) impl->BehaviourEnabledChanged(this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
  // The final 0 marks a single call; InvokeRepeating refuses rates up to 0.00001, so the two
  // cannot be confused.
  if (auto* impl = ImplFor(this, "Invoke")) impl->Invoke(this, method, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (repeatRate <= 0.00001f) {
    Log::Error(TypeName() + ".InvokeRepeating(\"" + std::string(method) + "\"): the repeat rate must be greater than 0.00001");
    return;
  }
  if (auto* impl = ImplFor(this, "InvokeRepeating")) impl->Invoke(this, method, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
  if (auto* impl = CurrentImpl()) impl->CancelInvoke(this, nullptr);
}
void Behaviour::CancelInvoke(std::string_view method) {
  if (auto* impl = CurrentImpl()) impl->CancelInvoke(this, &method);
}
bool Behaviour::IsInvoking() const {
  auto* impl = CurrentImpl();
  return impl && impl->IsInvoking(this, nullptr);
}
bool Behaviour::IsInvoking(std::string_view method) const {
  auto* impl = CurrentImpl();
  return impl && impl->IsInvoking(this, &method);
}

CoroutineHandle Behaviour::StartCoroutine(Sequence sequence) {
  if (!sequence.valid()) {
    Log::Error(TypeName() + ".StartCoroutine: the sequence is empty");
    return nullptr;
  }
  // A missing object or a behaviour that is no longer alive is reported as inactive as well.
  if (!gameObject() || !gameObject()->activeInHierarchy() || !IsAlive()) {
    Log::Error(TypeName() + ".StartCoroutine: the sequence cannot start because the object \"" + GetName() +
               "\" is inactive");
    return nullptr;
  }
  auto* impl = ImplFor(this, "StartCoroutine");
  if (!impl) return nullptr;
  // No method name is known here, so an empty one is passed; the overload by name passes its
  // method.
  return impl->StartRoutine(this, sequence.Release(), std::string(), nullptr);
}

CoroutineHandle Behaviour::StartCoroutine(const std::string& method, const Value& arg) {
  const MethodInfo* m = typeInfo() ? typeInfo()->FindMethod(method) : nullptr;
  if (!m || !m->isSequence()) {
    Log::Error(TypeName() + ".StartCoroutine: no sequence method named \"" + method + "\"");
    return nullptr;
  }
  if (!gameObject() || !gameObject()->activeInHierarchy() || !IsAlive()) {
    Log::Error(TypeName() + ".StartCoroutine(\"" + method + "\"): the sequence cannot start because the object \"" +
               GetName() + "\" is inactive");
    return nullptr;
  }
  auto* impl = ImplFor(this, "StartCoroutine");
  if (!impl) return nullptr;
  Sequence seq;
  std::vector<Value> args;
  // An empty argument means calling the method with no arguments, not with one empty value.
  if (!arg.empty()) args.push_back(arg);
  // Creating the sequence runs component code, so it goes through the guard; when that reports
  // failure there is nothing to start.
  if (!Guarded(this, method.c_str(), [&] { seq = m->start(this, args); })) return nullptr;
  if (!seq.valid()) return nullptr;
  return impl->StartRoutine(this, seq.Release(), method, nullptr);
}

void Behaviour::StopCoroutine(const CoroutineHandle& routine) {
  auto* impl = CurrentImpl();
  // Null and finished handles are ignored, and so is a handle owned by another behaviour.
  if (!impl || !routine || routine->done() || routine->owner() != this) return;
  impl->Stop(routine.get());
}

void Behaviour::StopCoroutine(const std::string& method) {
  if (auto* impl = CurrentImpl()) impl->StopRoutines(this, &method);
}

void Behaviour::StopAllCoroutines() {
  if (auto* impl = CurrentImpl()) impl->StopRoutines(this, nullptr);
}

}  // namespace engine
