#pragma once
// The runner's script: steps applied at the first frame whose unscaled time reaches their `at`.
//
//   { "steps": [ { "at": 0.5, "axis": "Horizontal", "value": 1 },
//                { "at": 1.0, "call": { "object": "FPS Player", "component": "FPSPlayer",
//                                        "method": "ApplyDamage", "args": [25] } },
//                { "at": 8.0, "expect": { "path": "FPS Player", "field": "FPSPlayer.hitPoints", "above": 50 } },
//                { "at": 9.0, "quit": true } ] }
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DeviceSettings.h"

namespace app {

enum class StepKind { Axis, Button, Key, Click, Call, Aim, Set, Inspect, Expect, Prefs, SetPrefs, Device, Screenshot, WaitScene, Quit };

struct CallStep {
  std::string object;     // path of object names from a root; empty when `find` names a type
  std::string component;  // registered type name
  std::string find;       // registered type name: the first active component of that type
  std::string method;
  nlohmann::json args = nlohmann::json::array();
};

// The scripted aim: calls a method with the yaw and pitch (degrees) that turn a view standing at
// the object's world position toward the target's (yaw about up from +z toward +x, pitch up).
struct ExpectStep;

struct AimStep {
  std::string object;     // path of object names from a root
  std::string component;  // registered type name
  std::string method;     // takes two floats: yaw, pitch
  std::string target;     // path of the object aimed at; empty with `among`
  // { "nearest": PATH, condition }: the nearest active child of PATH whose condition holds (its
  // object path is `among->object`); none holding it is an info line, not an error.
  std::shared_ptr<ExpectStep> among;
  bool seen = false;  // with `among` ("seen": true): the nearest of those in sight, if any is
  float offset[3] = {0, 0, 0};  // world metres added to the target's position (aim above the feet)
  bool euler = false;  // the method takes Euler angles (x: pitch, positive down; y: yaw) instead
};

// Writes fields of an object's first component of a type, as content gives them.
struct SetStep {
  std::string object;  // path of object names from a root
  std::string component;
  nlohmann::json fields = nlohmann::json::object();  // field name to a plain value
};

// One entry of an inspect's field filter: "Type.field".
struct FieldFilter {
  std::string type;
  std::string field;
};

// A check of the world at the step's time. A failed one is an error line and makes the run's
// exit code 4; the run goes on.
struct ExpectStep {
  std::string object;  // path of object names from a root; empty when `find` names a type
  std::string find;    // registered type name: the object of the first active component of that type
  std::string pref;    // a stored preference's key, in place of an object: its value, null when absent
  FieldFilter field;   // empty with `active`; type empty for the world "position" or Euler "rotation"
  int axis = -1;       // with position or rotation: 0, 1, 2 for ".x", ".y", ".z"; -1 the whole
  std::optional<nlohmann::json> equals;  // the field's value, as an inspect shows it
  std::optional<double> above;           // the field is a number greater than this
  std::optional<double> below;           // ... less than this (with `above`: between the two)
  std::optional<bool> active;            // the object is active in the hierarchy
};

// How long a scene wait holds by default before it fails.
inline constexpr double kDefaultSceneWait = 60;

struct Step {
  double at = 0;
  StepKind kind = StepKind::Quit;
  std::string name;  // axis, button or key name; click or inspect path; inspect's type with findAll;
                     // screenshot file; the scene a wait is for
  bool findAll = false;              // inspect: every active object holding a `name` component
  std::vector<FieldFilter> fields;   // inspect: only these fields (empty: every field)
  float value = 0;   // axis
  bool down = false; // button, key
  CallStep call;
  AimStep aim;
  SetStep set;
  ExpectStep expect;
  nlohmann::json prefs;   // setPrefs: key to int, float, string or null (delete)
  DeviceSettings device;  // device
  double within = kDefaultSceneWait;  // waitScene: seconds from its `at` before the wait fails
  std::string where; // "steps[3]", for messages
};

// A `waitScene` step splits the script: the steps after it in the file count their `at` from the
// load of its scene. Each part is sorted by `at` (equal times keep file order) and ends with its
// wait, which no step of its part follows in time.
struct Script {
  std::vector<Step> steps;
  bool waits = false;  // some step waits for a scene
};

// Steps are due at the first frame whose time reaches `at`; the slack absorbs n * dt rounding.
inline constexpr double kTimeSlack = 1e-9;

// Steps at 0 that set preferences or device facts come before the scene loads, so a scene's
// Awake reads them; takes them out of `script` in order (only before the first scene wait).
std::vector<Step> TakeStartSettings(Script& script);

// Throws engine::ContentError naming the file and the JSON path.
Script ParseScript(const nlohmann::json& doc, const std::string& file);
Script LoadScript(const std::string& file);

}  // namespace app
