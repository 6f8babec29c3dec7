#pragma once
// Animation clips, read from content/<path>.anim.json (or written inline in a controller state):
//
//   { "name": "CamWalk",              optional; the file's name otherwise
//     "length": 0.8,                  seconds, above 0
//     "loop": true,                   default false
//     "events": [ { "time": 0.2, "function": "FootstepSfx" },
//                 { "time": 0.6, "function": "Hit", "int": 2 } ],      or "float": 0.5, or "string": "x"
//     "curves": [ { "path": "", "component": "CamAndWeapAnims", "property": "camPosAnim",
//                   "keys": [ [0, [0, 0, 0]], [0.4, [0.1, -0.05, 0]], [0.8, [0, 0, 0]] ] },
//                 { "path": "Pivot", "property": "localEulerAngles.z", "keys": [ [0, 0], [0.8, 5] ] } ] }
//
// No skeleton: a clip is a length, its events and the curves content gives. A curve drives a
// property of the animated object or of a descendant ("path" of child names, "" for the object
// itself): a described field of a registered component ("component", default "Transform"), or for
// Transform "localPosition", "localEulerAngles" (alias "localRotation") and "localScale". A suffix
// ".x" ".y" ".z" ".w" animates one element of a vector. Keys are [time, value] in increasing time;
// values interpolate linearly and hold before the first and after the last key.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Value.h"

namespace engine {

// The original engine's numbers.
enum class WrapMode { Default = 0, Once = 1, Loop = 2 };

struct AnimationEvent {
  float time = 0;            // clip seconds
  std::string functionName;  // called by name on every component of the animated object
  Value parameter;           // empty, int, float or string
};

struct AnimationCurve {
  std::string path;
  std::string component = "Transform";
  std::string property;
  int dims = 1;               // values per key (1..4)
  std::vector<float> times;
  std::vector<float> values;  // dims per key

  // Writes `dims` values at clip time t.
  void Evaluate(float t, float* out) const;
  // Identity of the animated property, shared by every curve that drives it.
  std::string Key() const { return path + '\n' + component + '\n' + property; }
};

class AnimationClip : public Object {
 public:
  AnimationClip() = default;
  AnimationClip(const std::string& clipName, float lengthSeconds, bool looping = false)
      : length(lengthSeconds), loop(looping) {
    SetName(clipName);
  }

  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // in time order
  std::vector<AnimationCurve> curves;

  bool isLooping() const { return loop; }
  WrapMode wrapMode() const { return loop ? WrapMode::Loop : WrapMode::Once; }
  void AddEvent(AnimationEvent e);  // keeps time order
};

// Reads a clip object; throws ContentError naming `file` and the JSON path under `path`.
std::unique_ptr<AnimationClip> ReadAnimationClip(const nlohmann::json& j, const std::string& file,
                                                 const std::string& path, const std::string& defaultName);
// Reads one event object (shared with controller states).
AnimationEvent ReadAnimationEvent(const nlohmann::json& j, const std::string& file, const std::string& path);

}  // namespace engine
