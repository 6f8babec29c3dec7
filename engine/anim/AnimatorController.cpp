/*
 * Turns controller JSON into an AnimatorController whose cross-references are indices and hashes
 * instead of names, and registers the loader through which Assets requests one. Parameters are
 * read first because states and conditions look them up, then layers, and curve slots last because
 * they need every state's motion. Inside a layer the states come before the transitions, so a
 * transition may name any of them. Structural mistakes go to Reader::Fail and end the read, and
 * the loader turns the exception into an error string. Unknown behaviour types and fields are
 * reported through a context instead, and reading goes on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/anim/AnimJson.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FileLoadContext.h"
#include "engine/scene/World.h"

namespace engine {

using animjson::Join;
using animjson::Json;
using animjson::Reader;

// Table-driven CRC-32 over the bytes of the name, with the reflected polynomial; the table is
// built once, on the first call. The result is case-sensitive, and hashes with the top bit set
// come out negative: "123456789" gives 0xCBF43926, which is -873187034 as an int. Callers must
// therefore not treat a negative hash as "absent".
int AnimatorStringToHash(const std::string& name) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Accepts either form of the name, so in "Base Layer" the hashes of "Idle" and "Base Layer.Idle"
// find the same state. The first match in content order wins.
int AnimatorControllerLayer::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

namespace {

using PType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Fills c.parameters in content order, and that position is the index which conditions and
// speedParameter store later. A controller without the key simply has no parameters.
void ReadParameters(AnimatorController& c, const Reader& top, const std::string& file) {
  if (!top.Has("parameters")) return;
  const Json& arr = top.Array("parameters");
  for (size_t i = 0; i < arr.size(); ++i) {
    Reader r(arr[i], file, Index("parameters", i));
    r.Keys({"name", "type", "default"});
    AnimatorControllerParameter p;
    p.name = r.String("name");
    if (p.name.empty()) r.Fail("name", "expected a parameter name");
    p.nameHash = AnimatorStringToHash(p.name);
    // The comparison is by hash, so two different names with equal hashes are rejected too;
    // lookups go by hash alone and could not tell them apart.
    if (c.FindParameter(p.nameHash) >= 0) r.Fail("name", "parameter \"" + p.name + "\" is declared twice");
    const std::string type = r.String("type");
    if (type == "float") {
      p.type = PType::Float;
      p.defaultFloat = r.Number("default", 0);
    } else if (type == "int") {
      p.type = PType::Int;
      float d = r.Number("default", 0);
      // JSON numbers arrive as floats, so 2 and 2.0 both pass as an int default while 2.5 is
      // refused instead of being cut to 2.
      if (d != std::floor(d)) r.Fail("default", "expected a whole number");
      p.defaultInt = static_cast<int>(d);
    } else if (type == "bool") {
      p.type = PType::Bool;
      p.defaultBool = r.Bool("default", false);
    } else if (type == "trigger") {
      p.type = PType::Trigger;
      // A trigger has no default field of its own and shares defaultBool with the bool type.
      p.defaultBool = r.Bool("default", false);
    } else {
      r.Fail("type", "expected float, int, bool or trigger");
    }
    c.parameters.push_back(std::move(p));
  }
}

// Resolves the name under `key` to a parameter index, so it works only after ReadParameters has
// run. The result can index c.parameters directly, because an unknown name ends in Fail.
int ParameterByName(const AnimatorController& c, const Reader& r, const char* key) {
  const std::string name = r.String(key);
  int i = c.FindParameter(AnimatorStringToHash(name));
  if (i < 0) r.Fail(key, "no parameter \"" + name + "\"");
  return i;
}

// Behaviour fields are plain values: nothing in a controller can name a scene object.
class BehaviourFieldContext : public FileLoadContext {
 public:
  using FileLoadContext::FileLoadContext;
  Object* ResolveRef(long long, const std::string& path) override {
    Error(path, "a state behaviour cannot refer to scene objects");
    return nullptr;
  }
  // Prefabs come from the current world. With no world the lookup fails in the same way as a
  // missing prefab: an error on the field's path and a null result.
  GameObject* LoadPrefab(const std::string& contentPath, const std::string& path) override {
    World* w = World::Current();
    GameObject* go = w ? w->LoadPrefab(contentPath) : nullptr;
    if (!go) Error(path, "no prefab \"" + contentPath + "\"");
    return go;
  }
};

// Appends the configured behaviours to the state in content order. An unknown type drops that one
// entry and an unknown field drops that one value, whereas a malformed entry, such as "fields"
// that is not an object, fails the whole controller.
void ReadBehaviours(AnimatorState& s, const Json& arr, const std::string& file, const std::string& path) {
  BehaviourFieldContext ctx(file);
  for (size_t i = 0; i < arr.size(); ++i) {
    const std::string at = Index(path, i);
    Reader r(arr[i], file, at);
    r.Keys({"type", "fields"});
    const std::string name = r.String("type");
    const StateBehaviours::Type* type = StateBehaviours::Find(name);
    if (!type) {
      ctx.Error(Join(at, "type"), "unknown state behaviour type \"" + name + "\"");
      continue;
    }
    std::shared_ptr<StateMachineBehaviour> b = type->create();
    if (r.Has("fields")) {
      const Json& fields = r.At("fields");
      if (!fields.is_object()) r.Fail("fields", "expected an object of field values");
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string fieldPath = Join(Join(at, "fields"), it.key());
        const FieldInfo* f = type->info.FindField(it.key());
        if (!f) {
          ctx.Error(fieldPath, name + " has no field \"" + it.key() + "\"");
          continue;
        }
        // Self turns the base pointer into the object address the field descriptions expect. The
        // field's own reader checks the value and reports through ctx with the full JSON path.
        f->read(type->Self(b.get()), it.value(), ctx, fieldPath);
      }
    }
    s.behaviours.push_back(std::move(b));
  }
}

// Builds one state and appends it to the layer as the last step, so its index is its place in
// "states". The layer's name must already be set, since the full-path hash is made from it.
void ReadState(AnimatorController& c, AnimatorControllerLayer& layer, const Json& j, const std::string& file,
               const std::string& path) {
  Reader r(j, file, path);
  r.Keys({"name", "clip", "length", "loop", "speed", "speedParameter", "events", "behaviours"});
  AnimatorState s;
  s.name = r.String("name");
  if (s.name.empty()) r.Fail("name", "expected a state name");
  s.nameHash = AnimatorStringToHash(s.name);
  s.fullPathHash = AnimatorStringToHash(layer.name + "." + s.name);
  for (const auto& other : layer.states)
    if (other.name == s.name) r.Fail("name", "state \"" + s.name + "\" is declared twice in the layer");
  if (r.Has("clip")) {
    if (r.Has("length")) r.Fail("length", "a state takes a clip or a length, not both");
    const Json& clip = r.At("clip");
    if (clip.is_string()) {
      std::string error;
      Object* o = Assets::Load(clip.get<std::string>(), typeid(AnimationClip), error);
      if (!o) r.Fail("clip", error);
      s.motion = static_cast<AnimationClip*>(o);
    } else {
      // The controller owns inline clips and the state only refers to them. They are held by
      // unique_ptr, so the clip's address stays the same when the vector grows.
      c.inlineClips.push_back(ReadAnimationClip(clip, file, Join(path, "clip"), s.name));
      s.motion = c.inlineClips.back().get();
    }
    // Length, loop and events are copied out of the clip, so the state's own settings below can
    // change them without touching a clip that other states may share.
    s.length = s.motion->length;
    s.loop = s.motion->loop;
    s.events = s.motion->events;
  } else {
    s.length = r.Number("length", 1);
    // Written as a negated test so that NaN fails as well as zero and negative lengths.
    if (!(s.length > 0)) r.Fail("length", "expected a length in seconds above 0");
  }
  // The fallback is the value already in place: the clip's setting, or false for a state without a
  // clip.
  s.loop = r.Bool("loop", s.loop);
  s.speed = r.Number("speed", 1);
  if (r.Has("speedParameter")) {
    s.speedParameter = ParameterByName(c, r, "speedParameter");
    if (c.parameters[s.speedParameter].type != PType::Float) r.Fail("speedParameter", "expected a float parameter");
  }
  if (r.Has("events")) {
    const Json& ev = r.Array("events");
    for (size_t i = 0; i < ev.size(); ++i) {
      const std::string at = Join(path, Index("events", i));
      AnimationEvent e = ReadAnimationEvent(ev[i], file, at);
      // An event exactly at the end is allowed: with a length of 0.5, a time of 0.5 passes and 0.6
      // throws.
      if (e.time > s.length) throw ContentError(file, at + ".time", "the event lies past the state's end");
      // Inserting at the upper bound keeps the list in time order. At equal times the new event
      // goes after those already there, so the clip's events precede the state's, and the state's
      // keep their content order.
      auto pos = std::upper_bound(s.events.begin(), s.events.end(), e.time,
                                  [](float t, const AnimationEvent& x) { return t < x.time; });
      s.events.insert(pos, std::move(e));
    }
  }
  if (r.Has("behaviours")) ReadBehaviours(s, r.Array("behaviours"), file, Join(path, "behaviours"));
  layer.states.push_back(std::move(s));
}

// Compares names, not hashes, and sees only the states read so far. There is no return after Fail,
// which must not come back.
int StateByName(const AnimatorControllerLayer& layer, const Reader& r, const char* key) {
  const std::string name = r.String(key);
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  r.Fail(key, "no state \"" + name + "\" in layer \"" + layer.name + "\"");
}

// Checks a condition against its parameter's type at load time, so a mode that makes no sense for
// the type never reaches a transition.
AnimatorCondition ReadCondition(const AnimatorController& c, const Json& j, const std::string& file,
                                const std::string& path) {
  Reader r(j, file, path);
  r.Keys({"parameter", "mode", "threshold"});
  AnimatorCondition cond;
  cond.parameter = ParameterByName(c, r, "parameter");
  const PType type = c.parameters[cond.parameter].type;
  static const std::unordered_map<std::string, Mode> modes = {
      {"If", Mode::If},         {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
      {"Less", Mode::Less},     {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
  const std::string mode = r.String("mode");
  auto it = modes.find(mode);
  if (it == modes.end()) r.Fail("mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
  cond.mode = it->second;
  const bool flag = type == PType::Bool || type == PType::Trigger;
  bool fits = false;
  switch (cond.mode) {
    case Mode::If: fits = flag; break;
    // IfNot is accepted for a bool alone; a trigger can be tested only with If.
    case Mode::IfNot: fits = type == PType::Bool; break;
    case Mode::Greater:
    case Mode::Less: fits = type == PType::Float || type == PType::Int; break;
    case Mode::Equals:
    // Equality is limited to ints; a float parameter has to use Greater or Less.
    case Mode::NotEqual: fits = type == PType::Int; break;
  }
  if (!fits) r.Fail("mode", "mode " + mode + " does not apply to parameter \"" + c.parameters[cond.parameter].name + "\"");
  if (flag && r.Has("threshold")) r.Fail("threshold", "a bool or trigger condition takes no threshold");
  // A missing threshold counts as 0, so Greater without one means "above zero".
  cond.threshold = r.Number("threshold", 0);
  return cond;
}

// Reads one transition and files its index under its source. The target can be any state of the
// layer, the source itself included.
void ReadTransition(const AnimatorController& c, AnimatorControllerLayer& layer, const Json& j,
                    const std::string& file, const std::string& path) {
  Reader r(j, file, path);
  r.Keys({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
          "canTransitionToSelf", "interruptionSource"});
  AnimatorStateTransition t;
  // "Any State" is matched before the state names, so a real state with that name cannot be used
  // as a source.
  t.from = r.String("from") == "Any State" ? -1 : StateByName(layer, r, "from");
  t.to = StateByName(layer, r, "to");
  if (r.Has("conditions")) {
    const Json& arr = r.Array("conditions");
    for (size_t i = 0; i < arr.size(); ++i)
      t.conditions.push_back(ReadCondition(c, arr[i], file, Join(path, Index("conditions", i))));
  }
  t.hasExitTime = r.Bool("hasExitTime", false);
  if (t.hasExitTime) {
    t.exitTime = r.Number("exitTime");
    if (!(t.exitTime >= 0)) r.Fail("exitTime", "expected a normalized time of 0 or more");
    if (t.from < 0) r.Fail("hasExitTime", "a transition from Any State has no exit time");
  } else if (r.Has("exitTime")) {
    r.Fail("exitTime", "an exit time needs \"hasExitTime\": true");
  }
  // With neither of the two, nothing would say when the transition should start.
  if (!t.hasExitTime && t.conditions.empty()) r.Fail("", "a transition needs conditions or an exit time");
  t.duration = r.Number("duration", 0);
  if (!(t.duration >= 0)) r.Fail("duration", "expected a duration of 0 or more");
  t.hasFixedDuration = r.Bool("fixedDuration", true);
  t.canTransitionToSelf = r.Bool("canTransitionToSelf", true);
  if (r.Has("interruptionSource") && r.String("interruptionSource") != "None")
    r.Fail("interruptionSource", "only None is supported");
  // Taken before the push, so it is the position the transition is about to get. The index lists
  // keep content order, and the state's list and the any-state list never hold the same
  // transition.
  const int index = static_cast<int>(layer.transitions.size());
  if (t.from < 0) layer.anyStateTransitions.push_back(index);
  else layer.states[t.from].transitions.push_back(index);
  layer.transitions.push_back(std::move(t));
}

// Each layer is built in a local and moved into the controller once complete.
void ReadLayers(AnimatorController& c, const Reader& top, const std::string& file) {
  const Json& arr = top.Array("layers");
  if (arr.empty()) top.Fail("layers", "a controller needs at least one layer");
  for (size_t i = 0; i < arr.size(); ++i) {
    const std::string path = Index("layers", i);
    Reader r(arr[i], file, path);
    r.Keys({"name", "weight", "defaultState", "ikPass", "states", "transitions"});
    AnimatorControllerLayer layer;
    // Default names count from the position in the array, so an unnamed second layer is "Layer 1".
    // They go through the duplicate check below like written ones.
    layer.name = r.String("name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i));
    for (const auto& other : c.layers)
      if (other.name == layer.name) r.Fail("name", "layer \"" + layer.name + "\" is declared twice");
    layer.defaultWeight = r.Number("weight", 1);
    layer.ikPass = r.Bool("ikPass", false);
    const Json& states = r.Array("states");
    if (states.empty()) r.Fail("states", "a layer needs at least one state");
    for (size_t s = 0; s < states.size(); ++s) ReadState(c, layer, states[s], file, Join(path, Index("states", s)));
    layer.defaultState = r.Has("defaultState") ? StateByName(layer, r, "defaultState") : 0;
    if (r.Has("transitions")) {
      const Json& tr = r.Array("transitions");
      for (size_t t = 0; t < tr.size(); ++t) ReadTransition(c, layer, tr[t], file, Join(path, Index("transitions", t)));
    }
    c.layers.push_back(std::move(layer));
  }
}

// Gives each distinct curve key one slot in the controller, numbered in order of first appearance.
// If one state animates keys A and B and the next B and C, the slots are A, B, C and the states
// hold {0, 1} and {1, 2}.
void AssignCurveSlots(AnimatorController& c) {
  std::unordered_map<std::string, int> slots;
  for (auto& layer : c.layers) {
    for (auto& s : layer.states) {
      if (!s.motion) continue;
      for (const AnimationCurve& curve : s.motion->curves) {
        // The size before the push is the index a new key will get; for a known key emplace
        // changes nothing and returns the slot it already has. Each state gets one entry per
        // curve, which keeps its list parallel to motion->curves.
        auto [it, added] = slots.emplace(curve.Key(), static_cast<int>(c.curveSlots.size()));
        if (added) c.curveSlots.push_back(curve.Key());
        s.curveSlots.push_back(it->second);
      }
    }
  }
}

}  // namespace

std::unique_ptr<AnimatorController> ReadAnimatorController(const Json& j, const std::string& file) {
  Reader top(j, file, "");
  top.Keys({"parameters", "layers"});
  auto c = std::make_unique<AnimatorController>();
  ReadParameters(*c, top, file);
  ReadLayers(*c, top, file);
  AssignCurveSlots(*c);
  return c;
}

namespace {
// The initializer exists for its side effect: it registers the loader and the file extension
// during static initialization. The bool only gives the call somewhere to live.
const bool kControllerRegistered = [] {
  Assets::RegisterLoader(typeid(AnimatorController), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".controller.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no animator controller " + file.string();
      return nullptr;
    }
    // Exceptions stop here, because a loader reports failure by returning null with `error` set.
    try {
      auto c = ReadAnimatorController(animjson::ReadFile(file), file.string());
      c->SetName(std::filesystem::path(path).filename().string());
      // Gives up ownership; from here the caller holds the raw pointer.
      return c.release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(AnimatorController), {".controller.json"});
  return true;
}();
}  // namespace

}  // namespace engine
