/*
 * Turns clip JSON into AnimationClip objects and evaluates their curves. A loader registered
 * during static initialisation maps an asset path to its file, parses it and passes the root to
 * ReadAnimationClip, which reads the nested events and curves. Content errors travel as exceptions
 * that carry the JSON path, and the loader turns them into an error string and a null result.
 * Evaluate relies on what the reading code enforces: increasing key times and the same number of
 * values for every key.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/AnimJson.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

using animjson::Json;

// Values are stored flat, so key i begins at i * dims. The caller's out array needs room for dims
// floats, and a curve without keys writes zeros.
void AnimationCurve::Evaluate(float t, float* out) const {
  const size_t n = times.size();
  if (n == 0) {
    for (int d = 0; d < dims; ++d) out[d] = 0;
    return;
  }
  if (t <= times.front() || n == 1) {
    for (int d = 0; d < dims; ++d) out[d] = values[d];
    return;
  }
  if (t >= times.back()) {
    for (int d = 0; d < dims; ++d) out[d] = values[(n - 1) * dims + d];
    return;
  }
  // First key after t; keys are strictly increasing.
  size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  // With t strictly between the first and last key, hi is at least 1 and below n, so both indices
  // are valid. For times 0, 0.4 and 0.8, t = 0.5 gives hi 2, lo 1 and u = 0.25; values 10 and 20
  // then blend to 12.5.
  size_t lo = hi - 1;
  float span = times[hi] - times[lo];
  float u = span > 0 ? (t - times[lo]) / span : 1.0f;
  for (int d = 0; d < dims; ++d) {
    float a = values[lo * dims + d];
    float b = values[hi * dims + d];
    out[d] = a + (b - a) * u;
  }
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // upper_bound places the event after those with an equal time, so events at the same moment keep
  // the order in which they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(at, std::move(e));
}

AnimationEvent ReadAnimationEvent(const Json& j, const std::string& file, const std::string& path) {
  animjson::Reader r(j, file, path);
  r.Keys({"time", "function", "int", "float", "string"});
  AnimationEvent e;
  e.time = r.Number("time");
  if (!(e.time >= 0)) r.Fail("time", "expected a time of 0 or more");
  e.functionName = r.String("function");
  if (e.functionName.empty()) r.Fail("function", "expected a method name");
  // Each argument found overwrites the parameter, and the count rejects the event afterwards if
  // there was more than one. With none, the parameter stays empty.
  int args = 0;
  if (r.Has("int")) {
    // A fractional number is rounded, not refused: 2.6 becomes 3.
    e.parameter = static_cast<int>(std::lround(r.Number("int")));
    ++args;
  }
  if (r.Has("float")) {
    e.parameter = r.Number("float");
    ++args;
  }
  if (r.Has("string")) {
    e.parameter = r.String("string");
    ++args;
  }
  // The empty key makes the error point at the event itself rather than at one member.
  if (args > 1) r.Fail("", "an event takes at most one argument");
  return e;
}

namespace {

AnimationCurve ReadCurve(const Json& j, const std::string& file, const std::string& path) {
  animjson::Reader r(j, file, path);
  r.Keys({"path", "component", "property", "keys"});
  AnimationCurve c;
  c.path = r.String("path", "");
  c.component = r.String("component", "Transform");
  c.property = r.String("property");
  if (c.property.empty()) r.Fail("property", "expected a property name");
  const Json& keys = r.Array("keys");
  if (keys.empty()) r.Fail("keys", "a curve needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    // Keys are arrays, which Reader does not accept, so the path is built by hand and errors are
    // thrown directly.
    const std::string at = animjson::Join(path, "keys[" + std::to_string(i) + "]");
    const Json& k = keys[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
      throw ContentError(file, at, "expected [time, value]");
    float t = k[0].get<float>();
    // Strictly increasing times are what the binary search in Evaluate needs, and they keep the
    // span between neighbours above zero. The first key has no predecessor and need only be
    // finite.
    if (!std::isfinite(t) || (!c.times.empty() && !(t > c.times.back())))
      throw ContentError(file, at, "key times must increase");
    std::vector<float> v;
    if (k[1].is_number()) {
      v.push_back(k[1].get<float>());
    } else if (k[1].is_array() && !k[1].empty() && k[1].size() <= 4) {
      for (const Json& x : k[1]) {
        if (!x.is_number()) throw ContentError(file, at, "expected a number or an array of 1 to 4 numbers");
        v.push_back(x.get<float>());
      }
    } else {
      throw ContentError(file, at, "expected a number or an array of 1 to 4 numbers");
    }
    // The first key fixes the width for the whole curve; a plain number and a one-element array
    // both count as 1. A later key of another width would shift every value after it in the flat
    // array.
    if (i == 0) c.dims = static_cast<int>(v.size());
    else if (static_cast<int>(v.size()) != c.dims) throw ContentError(file, at, "every key needs the same number of values");
    c.times.push_back(t);
    c.values.insert(c.values.end(), v.begin(), v.end());
  }
  return c;
}

}  // namespace

std::unique_ptr<AnimationClip> ReadAnimationClip(const Json& j, const std::string& file, const std::string& path,
                                                 const std::string& defaultName) {
  animjson::Reader r(j, file, path);
  r.Keys({"name", "length", "loop", "events", "curves"});
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(r.String("name", defaultName));
  clip->length = r.Number("length");
  // Number tests finiteness as a double, so the length is tested again after narrowing to float.
  if (!(clip->length > 0) || !std::isfinite(clip->length)) r.Fail("length", "expected a length in seconds above 0");
  clip->loop = r.Bool("loop", false);
  if (r.Has("events")) {
    const Json& ev = r.Array("events");
    for (size_t i = 0; i < ev.size(); ++i) {
      const std::string at = animjson::Join(path, "events[" + std::to_string(i) + "]");
      AnimationEvent e = ReadAnimationEvent(ev[i], file, at);
      // An event exactly at the clip's length is accepted.
      if (e.time > clip->length) throw ContentError(file, at + ".time", "the event lies past the clip's end");
      clip->AddEvent(std::move(e));
    }
  }
  if (r.Has("curves")) {
    const Json& cv = r.Array("curves");
    for (size_t i = 0; i < cv.size(); ++i)
      clip->curves.push_back(ReadCurve(cv[i], file, animjson::Join(path, "curves[" + std::to_string(i) + "]")));
  }
  return clip;
}

namespace {
// The constant exists so that its initialiser runs the registration at static initialisation.
const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(AnimationClip), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".anim.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no animation clip " + file.string();
      return nullptr;
    }
    try {
      const Json j = animjson::ReadFile(file);
      // The default name is the last part of the asset path, so "anim/SettingOn" yields
      // "SettingOn". release gives up ownership, leaving the returned object to whoever called the
      // loader.
      return ReadAnimationClip(j, file.string(), "", std::filesystem::path(path).filename().string()).release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(AnimationClip), {".anim.json"});
  return true;
}();
}  // namespace

}  // namespace engine
