#pragma once
// Animator controllers are content: content/anim/NAME.controller.json, named by an Animator's
// field "controller": { "asset": "anim/NAME" }. The format:
//
//   { "parameters": [
//       { "name": "Walking", "type": "bool", "default": false },     float | int | bool | trigger
//       { "name": "Speed",   "type": "float", "default": 1 },        default 0 / false
//       { "name": "CamLand", "type": "trigger" } ],
//     "layers": [
//       { "name": "Base Layer",              default "Base Layer" for the first, "Layer N" after
//         "weight": 1,                        default 1 (the first layer always counts fully)
//         "defaultState": "Idle",             default the first state
//         "ikPass": true,                     default false: the layer calls OnAnimatorIK (Animator.h)
//         "states": [
//           { "name": "Idle", "clip": "anim/CamIdle" },                  a clip asset (.anim.json)
//           { "name": "Walk", "clip": { "length": 0.8, "loop": true, "curves": [ ... ] },
//             "speed": 1.2, "speedParameter": "Speed" },                an inline clip; speed x float
//           { "name": "Land", "length": 0.5, "loop": false,             no clip: a length (default 1 s)
//             "events": [ { "time": 0.1, "function": "FootstepSfx" } ] },   added to the clip's
//           { "name": "Reload", "length": 2.1,                         state behaviours, see
//             "behaviours": [ { "type": "ChangeBoolValue",              StateMachineBehaviour.h
//                               "fields": { "boolName": "Reloading", "value": true } } ] } ],
//         "transitions": [
//           { "from": "Idle", "to": "Walk", "duration": 0.25,            seconds, default 0
//             "conditions": [ { "parameter": "Walking", "mode": "If" } ] },
//           { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 0.9,
//             "duration": 0.1, "fixedDuration": false },                 fraction of Land's length
//           { "from": "Any State", "to": "Land", "canTransitionToSelf": false,   default true
//             "conditions": [ { "parameter": "CamLand", "mode": "If" } ] } ] } ] }
//
// Condition modes: "If" and "IfNot" (bool, trigger), "Greater" and "Less" against "threshold"
// (float, int), "Equals" and "NotEqual" (int). A transition needs conditions or an exit time.
// Interruption is always none: a running transition is never replaced by another one.
// "loop" defaults to the clip's. Clip formats are described in AnimationClip.h.
// An unknown behaviour type or field, or a field value of the wrong kind, is an error line naming
// the file and the JSON path; the controller still loads, without that behaviour or field.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

namespace engine {

class StateMachineBehaviour;

// The original engine's numbers.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorStateTransition {
  int from = -1;  // state index in the layer; -1 for "Any State"
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalized; below 1 it recurs every loop
  float duration = 0;
  bool hasFixedDuration = true;  // seconds; otherwise a fraction of the source state's length
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;           // hash of "Layer.State"
  Ref<AnimationClip> motion;      // null for a state without a clip
  float length = 1;               // clip seconds of one pass
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;        // a float parameter multiplying the speed
  std::vector<AnimationEvent> events;  // the clip's and the state's, in time order
  std::vector<int> transitions;   // indices into the layer's transitions, in order
  std::vector<int> curveSlots;    // per curve of the motion: slot in the controller's curve slots
  // Configured behaviours in content order; each animator runs copies of its own.
  std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int defaultState = 0;
  bool ikPass = false;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<int> anyStateTransitions;  // evaluated before the current state's own

  int FindState(int hash) const;  // short or full-path hash; -1 when absent
};

class AnimatorController : public Object {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  // Every property some state's clip animates (AnimationCurve::Key), one slot each.
  std::vector<std::string> curveSlots;
  std::vector<std::unique_ptr<AnimationClip>> inlineClips;

  int FindParameter(int hash) const;  // -1 when absent
};

// Reads a controller; clip assets load through Assets. Throws ContentError naming `file` and
// the JSON path.
std::unique_ptr<AnimatorController> ReadAnimatorController(const nlohmann::json& j, const std::string& file);

// The original engine's name hash (CRC-32 of the text).
int AnimatorStringToHash(const std::string& name);

}  // namespace engine
