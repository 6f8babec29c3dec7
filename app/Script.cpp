/*
 * Turns the JSON of a scripted run into checked steps in the order of their times. LoadScript
 * reads a file and passes its JSON to ParseScript, which gives each element of "steps" to a
 * StepReader; the first mistake throws engine::ContentError with the file and the place inside it.
 * Component types and fields are looked up in engine::Registry, so they must be registered before
 * a script that names them is parsed. ParseScript sorts steps within the parts that waitScene
 * steps mark off, and TakeStartSettings then splits off the settings due at the start.
 */
#include "app/Script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Reflection.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Ties the JSON key that names an action to the kind of step it makes.
struct Action {
  const char* key;
  StepKind kind;
};
// A new action needs an entry here, a case in the switch of StepReader::Read, and its name in the
// "no action" message, which is written by hand.
constexpr Action kActions[] = {
    {"axis", StepKind::Axis},   {"button", StepKind::Button},   {"key", StepKind::Key},
    {"click", StepKind::Click}, {"call", StepKind::Call},       {"aim", StepKind::Aim},
    {"set", StepKind::Set},
    {"inspect", StepKind::Inspect}, {"expect", StepKind::Expect},
    {"prefs", StepKind::Prefs}, {"setPrefs", StepKind::SetPrefs}, {"device", StepKind::Device},
    {"screenshot", StepKind::Screenshot}, {"waitScene", StepKind::WaitScene},
    {"quit", StepKind::Quit},
};

// Reads one step. Read is the way in; the Read... helpers each check one nested object and report
// through Fail with a key relative to the step, such as "call.args[0]".
class StepReader {
 public:
  StepReader(const Json& j, std::string file, std::string where) : j_(j), file_(std::move(file)), where_(std::move(where)) {}

  // Does not return, so callers may use a pointer or iterator right after the check that guards
  // it. With where_ "steps[2]" and key "at" the place becomes "steps[2].at"; an empty key blames
  // the step as a whole.
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
    throw engine::ContentError(file_, key.empty() ? where_ : where_ + "." + key, message);
  }
  // Looks only at the top level of the step. The reference points into the caller's document, so
  // it lives no longer than that does.
  const Json& Need(const std::string& key) const {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(key, "missing");
    return *it;
  }
  // The key serves only the message, because the value may come from a nested object or an array
  // element that j_.find could not reach.
  std::string NonEmptyString(const Json& v, const std::string& key) const {
    if (!v.is_string() || v.get<std::string>().empty()) Fail(key, "expected a non-empty string");
    return v.get<std::string>();
  }
  bool Bool(const std::string& key) const {
    const Json& v = Need(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
  }
  double Number(const std::string& key) const {
    const Json& v = Need(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "expected a number");
    return v.get<double>();
  }

  Step Read() const {
    if (!j_.is_object()) Fail("", "expected an object");
    Step s;
    s.where = where_;
    s.at = Number("at");
    if (s.at < 0) Fail("at", "must be 0 or more");

    // Goes through the whole table even after a match, so that a second action is noticed. The
    // table's order decides the message: a step with both "click" and "key" fails at "click" and
    // says it also has "key".
    const Action* action = nullptr;
    for (const Action& a : kActions) {
      if (!j_.contains(a.key)) continue;
      if (action) Fail(a.key, std::string("a step has one action; this one also has \"") + action->key + "\"");
      action = &a;
    }
    if (!action) Fail("", "no action (axis, button, key, click, call, aim, set, inspect, expect, prefs, setPrefs, device, screenshot, waitScene or quit)");
    s.kind = action->kind;

    // Collects the keys this kind of step may have; the cases below add their own. A case that
    // reads a further top-level key must add it here too, or the check after the switch refuses
    // it.
    std::vector<std::string> allowed = {"at", action->key};
    switch (s.kind) {
      case StepKind::Axis:
        s.name = NonEmptyString(j_.at("axis"), "axis");
        s.value = static_cast<float>(Number("value"));
        allowed.push_back("value");
        break;
      case StepKind::Button:
      case StepKind::Key:
        s.name = NonEmptyString(j_.at(action->key), action->key);
        s.down = Bool("down");
        allowed.push_back("down");
        // Only key steps are matched against the engine's key names; a button name is taken as any
        // non-empty string.
        if (s.kind == StepKind::Key && !engine::KeyCodeFromName(s.name)) Fail("key", "unknown key \"" + s.name + "\"");
        break;
      case StepKind::Click:
      case StepKind::Screenshot:
        s.name = NonEmptyString(j_.at(action->key), action->key);
        break;
      case StepKind::Inspect:
        ReadInspect(s);
        allowed.push_back("fields");
        break;
      case StepKind::SetPrefs:
        s.prefs = ReadPrefs(j_.at("setPrefs"));
        break;
      case StepKind::Device: {
        std::string key;
        // ReadDeviceJson reports by return value: an empty string means success, otherwise it is
        // the message, and key may name the member at fault.
        std::string error = ReadDeviceJson(j_.at("device"), s.device, key);
        if (!error.empty()) Fail(key.empty() ? "device" : "device." + key, error);
        break;
      }
      case StepKind::Call:
        s.call = ReadCall(j_.at("call"));
        break;
      case StepKind::Aim:
        s.aim = ReadAim(j_.at("aim"));
        break;
      case StepKind::Set:
        s.set = ReadSet(j_.at("set"));
        break;
      case StepKind::Expect:
        s.expect = ReadExpect(j_.at("expect"));
        break;
      case StepKind::WaitScene:
        s.name = NonEmptyString(j_.at("waitScene"), "waitScene");
        // Optional: without it s.within keeps the default of Step. Zero is refused as well as
        // negative numbers.
        if (j_.contains("within")) {
          s.within = Number("within");
          if (s.within <= 0) Fail("within", "must be more than 0");
        }
        allowed.push_back("within");
        break;
      case StepKind::Prefs:
      case StepKind::Quit:
        // These actions carry no data, so true is just a marker; false is refused rather than read
        // as a step that does nothing.
        if (!Bool(action->key)) Fail(action->key, "expected true");
        break;
    }
    // Runs after the switch, when the allowed list is complete. It catches misspelt keys and keys
    // of another action, such as "value" on a button step. Keys inside nested objects are checked
    // by their own readers.
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) Fail(it.key(), "unknown key");
    }
    return s;
  }

 private:
  // A registered component type, for a step that finds components by type.
  std::string ComponentType(const Json& v, const std::string& key) const {
    std::string type = NonEmptyString(v, key);
    const engine::TypeInfo* info = engine::Registry::Find(type);
    if (!info || !info->IsA("Component")) Fail(key, "unknown component type \"" + type + "\"");
    return type;
  }

  void ReadInspect(Step& s) const {
    const Json& v = j_.at("inspect");
    if (v.is_object()) {
      // The size test refuses extra members beside "findAll", which the step's own key check would
      // not see.
      if (v.size() != 1 || !v.contains("findAll")) Fail("inspect", "expected a path or { \"findAll\": TYPE }");
      s.name = ComponentType(v.at("findAll"), "inspect.findAll");
      s.findAll = true;
    } else {
      s.name = NonEmptyString(v, "inspect");
    }
    auto it = j_.find("fields");
    // No "fields" leaves the filter list empty, while an empty array in the script is an error.
    if (it == j_.end()) return;
    if (!it->is_array() || it->empty()) Fail("fields", "expected a list of \"Type.field\"");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string key = "fields[" + std::to_string(i) + "]";
      s.fields.push_back(ReadField((*it)[i], key));
    }
  }

  // "Type.field" of a registered component type that has that field.
  FieldFilter ReadField(const Json& v, const std::string& key) const {
    const std::string text = NonEmptyString(v, key);
    // Splits at the first dot, so "A.b" gives type "A" and field "b". The tests refuse a missing
    // dot, an empty type (".b") and an empty field ("A.").
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) Fail(key, "expected \"Type.field\"");
    FieldFilter f{text.substr(0, dot), text.substr(dot + 1)};
    const engine::TypeInfo* info = engine::Registry::Find(f.type);
    if (!info || !info->IsA("Component")) Fail(key, "unknown component type \"" + f.type + "\"");
    if (!info->FindField(f.field)) Fail(key, f.type + " has no field \"" + f.field + "\"");
    return f;
  }

  // "Type.field", or what an inspect shows of every object: "position" (world) and "rotation"
  // (Euler degrees), whole or one axis ("position.y").
  void ReadExpectField(const Json& v, ExpectStep& e, const std::string& at) const {
    const std::string text = NonEmptyString(v, at + ".field");
    // A text that starts with either word is settled inside this loop, by success or failure, and
    // never reaches ReadField.
    for (const char* key : {"position", "rotation"}) {
      if (text.rfind(key, 0) != 0) continue;
      const std::string rest = text.substr(std::string(key).size());
      // The index found in ".x.y.z" is twice the axis number: ".y" is found at 2, and 2 / 2 gives
      // axis 1. The 3 for an empty rest is a filler that nothing reads.
      const size_t axis = rest.empty() ? 3 : std::string(".x.y.z").find(rest);
      if (!rest.empty() && (rest.size() != 2 || axis == std::string::npos))
        Fail(at + ".field", std::string("expected \"") + key + "\" or one axis, \"" + key + ".y\"");
      // The empty type tells these two apart from a component field, and axis -1 means the whole
      // vector.
      e.field = FieldFilter{"", key};
      e.axis = rest.empty() ? -1 : static_cast<int>(axis / 2);
      return;
    }
    e.field = ReadField(v, at + ".field");
  }

  // { "path" | "find", then "field" with "equals", "above" and/or "below", or "active" alone }, or
  // { "pref": KEY with "equals", "above" and/or "below" }.
  ExpectStep ReadExpect(const Json& c, const std::string& at = "expect") const {
    if (!c.is_object()) Fail(at, "expected an object with path (or find), field and equals, above or below, or active");
    // The at parameter is the prefix for messages: "expect" for an expect step, "aim.target" when
    // ReadAim uses the same rules for its condition.
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "path" && k != "find" && k != "pref" && k != "field" && k != "equals" && k != "above" && k != "below" &&
          k != "active")
        Fail(at + "." + k, "unknown key");
    }
    ExpectStep e;
    // Comes first and returns, because a pref check names no object and the rules below would
    // demand one.
    if (c.contains("pref")) {
      // A stored key: equals, above or below on its value, no object.
      for (const char* k : {"path", "find", "field", "active"})
        if (c.contains(k)) Fail(at + "." + k, "a pref check takes no path, find, field or active");
      e.pref = NonEmptyString(c.at("pref"), at + ".pref");
      ReadTest(c, e, at);
      return e;
    }
    if (c.contains("find")) {
      if (c.contains("path")) Fail(at + ".find", "an expect names either path or find");
      e.find = ComponentType(c.at("find"), at + ".find");
    } else if (c.contains("path")) {
      e.object = NonEmptyString(c.at("path"), at + ".path");
    } else {
      Fail(at + ".path", "missing (or find)");
    }
    // Must come before the field check, since an active check has no field. An active of false is
    // a real condition, not the same as leaving the key out.
    if (c.contains("active")) {
      if (c.contains("field") || c.contains("equals") || c.contains("above") || c.contains("below"))
        Fail(at + ".active", "an active check takes no field, equals, above or below");
      if (!c.at("active").is_boolean()) Fail(at + ".active", "expected true or false");
      e.active = c.at("active").get<bool>();
      return e;
    }
    if (!c.contains("field")) Fail(at + ".field", "missing (or active)");
    ReadExpectField(c.at("field"), e, at);
    ReadTest(c, e, at);
    return e;
  }

  // "equals", or "above" and/or "below".
  void ReadTest(const Json& c, ExpectStep& e, const std::string& at) const {
    // Limits must be finite numbers; the value of "equals" skips this test and is taken as it
    // stands.
    auto number = [&](const char* key) {
      const Json& v = c.at(key);
      if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(at + "." + key, "expected a number");
      return v.get<double>();
    };
    if (c.contains("equals")) {
      if (c.contains("above") || c.contains("below")) Fail(at + ".equals", "equals takes no above or below");
      e.equals = c.at("equals");
    }
    if (c.contains("above")) e.above = number("above");
    if (c.contains("below")) e.below = number("below");
    if (!e.equals && !e.above && !e.below) Fail(at, "needs equals, above or below");
    // Both limits together must leave room between them: above 1 with below 3 passes, above 2 with
    // below 2 is refused.
    if (e.above && e.below && !(*e.above < *e.below)) Fail(at + ".below", "must be greater than above");
  }

  // A JSON integer writes an int, a number with a fraction a float, a string a string; null deletes.
  Json ReadPrefs(const Json& p) const {
    // Checks the object in place and returns it whole, so the types of its values still tell which
    // kind of preference to write.
    if (!p.is_object() || p.empty()) Fail("setPrefs", "expected an object of keys and values");
    for (auto it = p.begin(); it != p.end(); ++it) {
      const Json& v = it.value();
      const std::string key = "setPrefs." + it.key();
      if (v.is_number_integer()) {
        // Unsigned values beyond a long long read negative here and are refused too.
        const long long n = v.get<long long>();
        // The last test is needed because a wrapped value can land inside the int range:
        // 18446744073709551615 reads as -1 and would pass the first two. A plain 3000000000 fails
        // against INT_MAX.
        if (n < INT_MIN || n > INT_MAX || (v.is_number_unsigned() && n < 0))
          Fail(key, "an int preference holds -2147483648 to 2147483647, got " + v.dump());
      } else if (v.is_number_float()) {
        // Checked after narrowing to float: 1e39 is finite as a double but too large for a float.
        if (!std::isfinite(static_cast<float>(v.get<double>()))) Fail(key, "a float preference must be finite");
      } else if (!v.is_string() && !v.is_null()) {
        Fail(key, "expected an integer, a number, a string or null");
      }
    }
    return p;
  }

  // The target is either one object and its component, or a component type to find. Arguments are
  // checked for shape only; whether the method exists and accepts them is not looked up here.
  CallStep ReadCall(const Json& c) const {
    if (!c.is_object()) Fail("call", "expected an object with object, component, method and args");
    CallStep call;
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "object" && k != "component" && k != "find" && k != "method" && k != "args")
        Fail("call." + k, "unknown key");
    }
    // Like Need, but searches the nested object and puts "call." before the key in the message.
    auto need = [&](const char* key) -> const Json& {
      auto it = c.find(key);
      if (it == c.end()) Fail(std::string("call.") + key, "missing");
      return *it;
    };
    if (c.contains("find")) {
      if (c.contains("object") || c.contains("component"))
        Fail("call.find", "a call names either object and component or find");
      call.find = ComponentType(c.at("find"), "call.find");
      // With find the type doubles as the component, so call.component is filled in both forms.
      call.component = call.find;
    } else {
      call.object = NonEmptyString(need("object"), "call.object");
      call.component = NonEmptyString(need("component"), "call.component");
    }
    call.method = NonEmptyString(need("method"), "call.method");
    if (auto it = c.find("args"); it != c.end()) {
      if (!it->is_array()) Fail("call.args", "expected an array");
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& a = (*it)[i];
        std::string key = "call.args[" + std::to_string(i) + "]";
        if (a.is_object()) {
          // An object argument: { "object": "path/of/names" }.
          if (a.size() != 1 || !a.contains("object")) Fail(key, "an object argument is { \"object\": PATH }");
          // Called only for its check; the path stays inside call.args, which is stored whole
          // below.
          NonEmptyString(a.at("object"), key + ".object");
        } else if (a.is_array()) {
          Fail(key, "expected a number, string, bool, null or { \"object\": PATH }");
        }
      }
      call.args = *it;
    }
    return call;
  }

  // The target is a string naming one object, or an object with "nearest" that picks among
  // children by a condition.
  AimStep ReadAim(const Json& c) const {
    if (!c.is_object()) Fail("aim", "expected an object with object, component, method and target");
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "object" && k != "component" && k != "method" && k != "target" && k != "offset" && k != "euler")
        Fail("aim." + k, "unknown key");
    }
    auto need = [&](const char* key) -> const Json& {
      auto it = c.find(key);
      if (it == c.end()) Fail(std::string("aim.") + key, "missing");
      return *it;
    };
    AimStep aim;
    aim.object = NonEmptyString(need("object"), "aim.object");
    aim.component = ComponentType(need("component"), "aim.component");
    aim.method = NonEmptyString(need("method"), "aim.method");
    const Json& target = need("target");
    if (target.is_object()) {
      // { "nearest": PATH, then a condition as an expect takes it }: the nearest child that holds it.
      if (!target.contains("nearest")) Fail("aim.target.nearest", "missing");
      if (target.contains("path") || target.contains("find")) Fail("aim.target", "names its objects by nearest");
      // Works on a copy, reshaped into what ReadExpect takes: {"nearest": "A", "active": true}
      // becomes {"path": "A", "active": true}. "nearest" and "seen" must be removed first, as
      // ReadExpect refuses keys it does not know.
      Json check = target;
      check.erase("nearest");
      if (auto seen = check.find("seen"); seen != check.end()) {
        if (!seen->is_boolean()) Fail("aim.target.seen", "expected true or false");
        aim.seen = seen->get<bool>();
        check.erase(seen);
      }
      // Because a path is now present, a condition with "pref" is refused by ReadExpect too.
      check["path"] = NonEmptyString(target.at("nearest"), "aim.target.nearest");
      aim.among = std::make_shared<ExpectStep>(ReadExpect(check, "aim.target"));
    } else {
      aim.target = NonEmptyString(target, "aim.target");
    }
    if (auto it = c.find("offset"); it != c.end()) {
      // Exactly three finite numbers; without the key the default offset of AimStep stays.
      if (!it->is_array() || it->size() != 3) Fail("aim.offset", "expected [x, y, z]");
      for (int i = 0; i < 3; ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) Fail("aim.offset", "expected [x, y, z]");
        aim.offset[i] = v.get<float>();
      }
    }
    if (auto it = c.find("euler"); it != c.end()) {
      if (!it->is_boolean()) Fail("aim.euler", "expected true or false");
      aim.euler = it->get<bool>();
    }
    return aim;
  }

  // Plain values only: references, prefabs and assets belong in content.
  static bool PlainValue(const Json& v) {
    // Arrays are searched to any depth, so [1, [2, {}]] is refused for the object inside it. Null
    // and an empty array count as plain.
    if (v.is_object()) return false;
    if (v.is_array()) {
      for (const Json& e : v) {
        if (!PlainValue(e)) return false;
      }
    }
    return true;
  }

  SetStep ReadSet(const Json& c) const {
    if (!c.is_object()) Fail("set", "expected an object with object, component and fields");
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "object" && k != "component" && k != "fields") Fail("set." + k, "unknown key");
    }
    auto need = [&](const char* key) -> const Json& {
      auto it = c.find(key);
      if (it == c.end()) Fail(std::string("set.") + key, "missing");
      return *it;
    };
    SetStep set;
    set.object = NonEmptyString(need("object"), "set.object");
    set.component = ComponentType(need("component"), "set.component");
    const Json& fields = need("fields");
    if (!fields.is_object() || fields.empty()) Fail("set.fields", "expected an object of field names and values");
    // Needs no null check: ComponentType has just found this same name in the registry and would
    // have thrown otherwise.
    const engine::TypeInfo* info = engine::Registry::Find(set.component);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string key = "set.fields." + it.key();
      // Proves that the field exists; whether the value suits the field's type is not compared
      // here.
      if (!info->FindField(it.key())) Fail(key, set.component + " has no field \"" + it.key() + "\"");
      if (!PlainValue(it.value())) Fail(key, "expected a number, bool, string, array or null");
    }
    set.fields = fields;
    return set;
  }

  // Held by reference, so the document must outlive the reader. ParseScript keeps to this by using
  // each reader up within one statement.
  const Json& j_;
  std::string file_;
  std::string where_;
};

}  // namespace

// A waitScene closes a part, and times are compared only inside a part. Steps at 2, 1, waitScene
// at 3, then 0.5 become 1, 2, 3, 0.5: the last one may be smaller because it belongs to the next
// part.
Script ParseScript(const Json& doc, const std::string& file) {
  if (!doc.is_object()) throw engine::ContentError(file, kRootPath, "expected an object with \"steps\"");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "steps") throw engine::ContentError(file, it.key(), "unknown key");
  }
  auto steps = doc.find("steps");
  if (steps == doc.end()) throw engine::ContentError(file, "steps", "missing");
  if (!steps->is_array()) throw engine::ContentError(file, "steps", "expected an array");
  Script script;
  auto byTime = [](const Step& a, const Step& b) { return a.at < b.at; };
  size_t part = 0;  // where the steps of the current part begin
  for (size_t i = 0; i < steps->size(); ++i) {
    const std::string where = "steps[" + std::to_string(i) + "]";
    script.steps.push_back(StepReader((*steps)[i], file, where).Read());
    // Valid only until the next push_back, which may move the steps, or until the sort below; it
    // is not used past either.
    const Step& s = script.steps.back();
    if (s.kind != StepKind::WaitScene) continue;
    // The wait ends its part: a step before it that is due later would never be reached in time.
    for (size_t k = part; k + 1 < script.steps.size(); ++k) {
      // An equal time is allowed. The sort is stable and the wait was added last, so it still ends
      // its part.
      if (script.steps[k].at > s.at)
        throw engine::ContentError(file, where + ".at",
                                   "a waitScene comes after every earlier step of its part (" +
                                       script.steps[k].where + " is at " + std::to_string(script.steps[k].at) + ")");
    }
    std::stable_sort(script.steps.begin() + static_cast<std::ptrdiff_t>(part), script.steps.end(), byTime);
    part = script.steps.size();
    script.waits = true;
  }
  // Sorts the last part, which no wait has closed; in a script without waits that is the whole
  // list. Steps with equal times keep their order from the file.
  std::stable_sort(script.steps.begin() + static_cast<std::ptrdiff_t>(part), script.steps.end(), byTime);
  return script;
}

// Moves the preference and device steps due at the start out of the script and returns them, with
// the order kept in both lists. The script is changed: the returned steps are no longer in it.
std::vector<Step> TakeStartSettings(Script& script) {
  std::vector<Step> start, rest;
  bool waited = false;
  for (Step& s : script.steps) {
    // Times after a wait belong to a later part, so a setPrefs at 0 behind a waitScene is not a
    // start setting and stays in the script.
    const bool early =
        !waited && s.at <= kTimeSlack && (s.kind == StepKind::SetPrefs || s.kind == StepKind::Device);
    waited = waited || s.kind == StepKind::WaitScene;
    (early ? start : rest).push_back(std::move(s));
  }
  script.steps = std::move(rest);
  return start;
}

// The file name is passed on as well, so that errors found while parsing can name it.
Script LoadScript(const std::string& file) { return ParseScript(ReadJsonFile(file), file); }

}  // namespace app
