#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/input/KeyCode.h"

namespace app {
namespace {

using Json = nlohmann::json;

struct Action {
  const char* key;
  StepKind kind;
};
constexpr Action kActions[] = {
    {"axis", StepKind::Axis},   {"button", StepKind::Button},   {"key", StepKind::Key},
    {"click", StepKind::Click}, {"call", StepKind::Call},       {"inspect", StepKind::Inspect},
    {"prefs", StepKind::Prefs}, {"quit", StepKind::Quit},
};

class StepReader {
 public:
  StepReader(const Json& j, std::string file, std::string where) : j_(j), file_(std::move(file)), where_(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
    throw engine::ContentError(file_, key.empty() ? where_ : where_ + "." + key, message);
  }
  const Json& Need(const std::string& key) const {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(key, "missing");
    return *it;
  }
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

    const Action* action = nullptr;
    for (const Action& a : kActions) {
      if (!j_.contains(a.key)) continue;
      if (action) Fail(a.key, std::string("a step has one action; this one also has \"") + action->key + "\"");
      action = &a;
    }
    if (!action) Fail("", "no action (axis, button, key, click, call, inspect, prefs or quit)");
    s.kind = action->kind;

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
        if (s.kind == StepKind::Key && !engine::KeyCodeFromName(s.name)) Fail("key", "unknown key \"" + s.name + "\"");
        break;
      case StepKind::Click:
      case StepKind::Inspect:
        s.name = NonEmptyString(j_.at(action->key), action->key);
        break;
      case StepKind::Call:
        s.call = ReadCall(j_.at("call"));
        break;
      case StepKind::Prefs:
      case StepKind::Quit:
        if (!Bool(action->key)) Fail(action->key, "expected true");
        break;
    }
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) Fail(it.key(), "unknown key");
    }
    return s;
  }

 private:
  CallStep ReadCall(const Json& c) const {
    if (!c.is_object()) Fail("call", "expected an object with object, component, method and args");
    CallStep call;
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "object" && k != "component" && k != "method" && k != "args") Fail("call." + k, "unknown key");
    }
    auto need = [&](const char* key) -> const Json& {
      auto it = c.find(key);
      if (it == c.end()) Fail(std::string("call.") + key, "missing");
      return *it;
    };
    call.object = NonEmptyString(need("object"), "call.object");
    call.component = NonEmptyString(need("component"), "call.component");
    call.method = NonEmptyString(need("method"), "call.method");
    if (auto it = c.find("args"); it != c.end()) {
      if (!it->is_array()) Fail("call.args", "expected an array");
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& a = (*it)[i];
        std::string key = "call.args[" + std::to_string(i) + "]";
        if (a.is_object()) {
          // An object argument: { "object": "path/of/names" }.
          if (a.size() != 1 || !a.contains("object")) Fail(key, "an object argument is { \"object\": PATH }");
          NonEmptyString(a.at("object"), key + ".object");
        } else if (a.is_array()) {
          Fail(key, "expected a number, string, bool, null or { \"object\": PATH }");
        }
      }
      call.args = *it;
    }
    return call;
  }

  const Json& j_;
  std::string file_;
  std::string where_;
};

}  // namespace

Script ParseScript(const Json& doc, const std::string& file) {
  if (!doc.is_object()) throw engine::ContentError(file, kRootPath, "expected an object with \"steps\"");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "steps") throw engine::ContentError(file, it.key(), "unknown key");
  }
  auto steps = doc.find("steps");
  if (steps == doc.end()) throw engine::ContentError(file, "steps", "missing");
  if (!steps->is_array()) throw engine::ContentError(file, "steps", "expected an array");
  Script script;
  for (size_t i = 0; i < steps->size(); ++i) {
    script.steps.push_back(StepReader((*steps)[i], file, "steps[" + std::to_string(i) + "]").Read());
  }
  std::stable_sort(script.steps.begin(), script.steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  return script;
}

Script LoadScript(const std::string& file) { return ParseScript(ReadJsonFile(file), file); }

}  // namespace app
