#pragma once
// The runner's script: steps applied at the first frame whose unscaled time reaches their `at`.
//
//   { "steps": [ { "at": 0.5, "axis": "Horizontal", "value": 1 },
//                { "at": 1.0, "call": { "object": "FPS Player", "component": "FPSPlayer",
//                                        "method": "ApplyDamage", "args": [25] } },
//                { "at": 9.0, "quit": true } ] }
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

enum class StepKind { Axis, Button, Key, Click, Call, Inspect, Prefs, Quit };

struct CallStep {
  std::string object;     // path of object names from a root
  std::string component;  // registered type name
  std::string method;
  nlohmann::json args = nlohmann::json::array();
};

struct Step {
  double at = 0;
  StepKind kind = StepKind::Quit;
  std::string name;  // axis, button or key name; click or inspect path
  float value = 0;   // axis
  bool down = false; // button, key
  CallStep call;
  std::string where; // "steps[3]", for messages
};

struct Script {
  std::vector<Step> steps;  // sorted by `at`; equal times keep file order
};

// Throws engine::ContentError naming the file and the JSON path.
Script ParseScript(const nlohmann::json& doc, const std::string& file);
Script LoadScript(const std::string& file);

}  // namespace app
