/*
 * Keeps admission rules by component type in one function-local table; each declaration bumps a
 * counter that shows whether an earlier lookup may be out of date.
 */
#include "engine/physics/TriggerAdmission.h"

#include <unordered_map>

namespace engine {

namespace {
struct Rules {
  std::unordered_map<std::type_index, TriggerAdmission> byType;
  unsigned long long version = 1;
};
// Declarations run during static initialisation, in any order.
Rules& State() {
  static Rules rules;
  return rules;
}
}  // namespace

bool DeclareTriggerAdmission(std::type_index type, TriggerAdmission admits) {
  Rules& r = State();
  // A null rule removes the entry, so the type admits every collider again.
  if (admits) r.byType[type] = admits;
  else r.byType.erase(type);
  ++r.version;
  return true;
}

TriggerAdmission FindTriggerAdmission(std::type_index type) {
  const Rules& r = State();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

unsigned long long detail::TriggerAdmissionVersion() { return State().version; }

}  // namespace engine
