#pragma once
// Which colliders a component type that takes trigger events could ever act on. The physics
// builds a trigger pair only when some component on one side that takes trigger events could
// admit the other side's collider; a type that declares nothing admits every collider.
//
// The answer must depend only on the other collider and the components of its objects (it is
// worked out again when a component is added to an object with colliders or bodies), never on
// positions or game state that changes on its own.
#include <typeindex>
#include <typeinfo>

namespace engine {

class Collider;

using TriggerAdmission = bool (*)(const Collider& other);

// Declares (or replaces) the rule of one component type. Returns true, so a source file can
// declare its type's rule in a namespace-scope constant.
bool DeclareTriggerAdmission(std::type_index type, TriggerAdmission admits);
template <class T>
bool DeclareTriggerAdmission(TriggerAdmission admits) {
  return DeclareTriggerAdmission(std::type_index(typeid(T)), admits);
}

// The declared rule of a type; null when it admits every collider.
TriggerAdmission FindTriggerAdmission(std::type_index type);

namespace detail {
// Bumped by every declaration: remembered answers are worked out again.
unsigned long long TriggerAdmissionVersion();
}  // namespace detail

}  // namespace engine
