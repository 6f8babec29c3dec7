/*
 * Checks a script's expectations against the running game and logs the result. CheckExpect finds
 * an object by type or by path and gives it to Holds, which reads its active state, a transform
 * value or a reflected field and lets Compare judge what was read. Preference checks need no
 * object and go through CheckPref instead. ExpectHolds runs the same Holds test on an object the
 * caller already has, without a log line of its own. Values travel as ordered JSON with floats
 * tidied, so numbers, lists and objects share one comparison.
 */
#include "app/Expect.h"

#include <algorithm>
#include <cmath>

#include "app/EventText.h"
#include "app/Events.h"
#include "app/FindByType.h"
#include "app/ObjectPath.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using OJson = nlohmann::ordered_json;

// A limit takes the same tidying and spelling as a value found, so both sides of a message read
// alike.
std::string NumberText(double d) { return ValueText(TidyFloats(OJson(d))); }

// The engine's floats come out as doubles; a script's 0.1 matches a float 0.1.
bool SameValue(const OJson& found, const OJson& wanted) {
  if (found.is_number() && wanted.is_number()) {
    const double a = found.get<double>(), b = wanted.get<double>();
    // The tolerance is 1e-6 for values up to 1 and grows with the larger value beyond that. A
    // float 0.1 widened to double is off by about 1.5e-9 and matches; 1000000 and 1000000.5 match
    // too, as the tolerance there is about 1.
    return a == b || std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
  }
  if (found.is_array() && wanted.is_array()) {
    if (found.size() != wanted.size()) return false;
    for (size_t i = 0; i < found.size(); ++i)
      if (!SameValue(found[i], wanted[i])) return false;
    return true;
  }
  if (found.is_object() && wanted.is_object()) {
    // Equal sizes plus every wanted key being present rule out extra keys. The order of the keys
    // does not matter.
    if (found.size() != wanted.size()) return false;
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
      if (!found.contains(it.key()) || !SameValue(found.at(it.key()), it.value())) return false;
    return true;
  }
  // Strings, booleans, null and values of differing kinds end here, with no tolerance.
  return found == wanted;
}

// equals, above and below on the value found.
bool Compare(const ExpectStep& e, const OJson& value) {
  // `equals` wins over the limits: when it is set, above and below are not looked at.
  if (e.equals) return SameValue(value, OJson(*e.equals));
  if (!value.is_number()) return false;
  const double n = value.get<double>();
  // Both limits are strict, so "above": 10 fails on exactly 10.
  return (!e.above || n > *e.above) && (!e.below || n < *e.below);
}

// At least one of active, equals, above and below must be set, since the last return reads `below`
// without testing it. The order of the tests follows Holds and Compare, so the text names the
// condition that was applied.
std::string Wanted(const ExpectStep& e) {
  if (e.active) return *e.active ? "active" : "inactive";
  if (e.equals) return "= " + ValueText(OJson(*e.equals));
  if (e.above && e.below) return "between " + NumberText(*e.above) + " and " + NumberText(*e.below);
  if (e.above) return "> " + NumberText(*e.above);
  return "< " + NumberText(*e.below);
}


// Reads what the check names on `go` into `value`; false with what was found when it fails.
bool Holds(engine::GameObject& go, const ExpectStep& e, OJson& value, std::string& found) {
  if (e.active) {
    value = go.activeInHierarchy();
    found = value.get<bool>() ? "active" : "inactive";
    return value.get<bool>() == *e.active;
  }
  if (e.field.type.empty()) {
    // An empty type means a transform value: "position", or the Euler angles for any other name. A
    // negative axis takes all three numbers as a list; 0, 1 and 2 pick x, y and z.
    const engine::Vector3 v = e.field.field == "position" ? go.transform()->position() : go.transform()->eulerAngles();
    value = TidyFloats(e.axis < 0 ? OJson::array({v.x, v.y, v.z}) : OJson(e.axis == 0 ? v.x : e.axis == 1 ? v.y : v.z));
    found = ValueText(value);
    return Compare(e, value);
  }
  engine::Component* comp = go.GetComponent(e.field.type);
  if (!comp || !comp->IsAlive()) {
    found = "no component " + e.field.type;
    return false;
  }
  // The reader checked the field on the named type; the component may be a derived one.
  const engine::TypeInfo* type = comp->typeInfo();
  const engine::FieldInfo* field = type ? type->FindField(e.field.field) : nullptr;
  if (!field) {
    found = "no field \"" + e.field.field + "\"";
    return false;
  }
  value = TidyFloats(OJson(field->write(static_cast<const void*>(comp))));
  // Explains a limit check that failed on, say, a string, where the value alone would not show
  // why.
  found = ValueText(value) + (!e.equals && !value.is_number() ? ", not a number" : "");
  return Compare(e, value);
}

// A stored preference's value; an absent key reads as null, so "equals": null asks for its absence.
bool CheckPref(const Step& step) {
  const ExpectStep& e = step.expect;
  const nlohmann::json stored = engine::PlayerPrefs::Snapshot();
  const auto it = stored.find(e.pref);
  const OJson value = it == stored.end() ? OJson() : TidyFloats(OJson(*it));
  const std::string wanted = "pref \"" + e.pref + "\" " + Wanted(e);
  if (!Compare(e, value)) {
    // A missing key was compared as null, but the message says it is missing.
    const std::string found = it == stored.end() ? "no such key" : ValueText(value);
    engine::Log::Error("script " + step.where + ": expected " + wanted + ", found " + found);
    return false;
  }
  // A limit check adds the actual value, which the wanted text does not contain.
  engine::Log::Info("script " + step.where + ": " + wanted + " as expected" + (e.equals ? "" : " (" + ValueText(value) + ")"));
  return true;
}

}  // namespace

bool ExpectHolds(engine::GameObject& go, const ExpectStep& e) {
  OJson value;
  std::string found;
  return Holds(go, e, value, found);
}

bool CheckExpect(engine::World& world, const Step& step) {
  const ExpectStep& e = step.expect;
  if (!e.pref.empty()) return CheckPref(step);
  static const char* const kAxes[] = {".x", ".y", ".z"};
  // Position with axis 1 gives "position.y"; a component field gives "Type.field".
  const std::string fieldName = e.field.type.empty() ? e.field.field + (e.axis >= 0 ? kAxes[e.axis] : "")
                                                     : e.field.type + "." + e.field.field;
  const std::string subject = (e.find.empty() ? e.object : "the first active " + e.find) + (e.active ? "" : " " + fieldName);
  const std::string wanted = subject + " " + Wanted(e);
  auto fail = [&](const std::string& found) {
    engine::Log::Error("script " + step.where + ": expected " + wanted + ", found " + found);
    return false;
  };

  engine::GameObject* go = nullptr;
  if (!e.find.empty()) {
    std::vector<engine::Component*> found = FindComponentsOfType(e.find);
    if (found.empty()) return fail("no active " + e.find);
    // Only the object is kept. Holds looks up the field's component on it afresh, so `find` and
    // the field may name different types.
    go = found.front()->gameObject();
  } else {
    go = FindByPath(world, e.object);
    if (!go) return fail("no object \"" + e.object + "\"");
  }

  OJson value;
  std::string found;
  if (!Holds(*go, e, value, found)) return fail(found);
  engine::Log::Info("script " + step.where + ": " + wanted + " as expected" + (e.active || e.equals ? "" : " (" + ValueText(value) + ")"));
  return true;
}

}  // namespace app
