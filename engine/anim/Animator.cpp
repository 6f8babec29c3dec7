/*
 * Runs an animator's state machines each frame and writes the blended curves to the properties
 * they are bound to. Game code only changes parameters or leaves one pending request per layer;
 * AdvanceAnimation then moves every layer, queues events and behaviour calls, applies the curves,
 * delivers the queue and runs the inverse kinematics pass, in that order. All playing state sits
 * in a Runtime that Rt builds on demand and replaces when the controller changes. Methods that
 * touch rt_ directly therefore first go through Rt, Param or LayerOrWarn, which also turn a bad
 * name or index into a warning and a neutral result.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/CurveBinding.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

KESTREL_COMPONENT(Animator, Behaviour) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("applyRootMotion", &Animator::applyRootMotion);
  t.Field("avatar", &Animator::avatar);
  t.Field("updateMode", &Animator::updateMode);
  // The casts select the overloads taking a name; without them the address of an overloaded method
  // is ambiguous.
  t.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  t.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
}

using PType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Accepts either form because both hashes are kept: a state "Run" in layer "Base" answers to "Run"
// and to "Base.Run".
bool AnimatorStateInfo::IsName(const std::string& name) const {
  const int h = AnimatorStringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

namespace {

// The live value of one parameter, at the same index as its declaration in the controller. The
// declared type decides which member counts; Bool and Trigger both use b.
struct ParamValue {
  float f = 0;
  int i = 0;
  bool b = false;
  float velocity = 0;  // of damped SetFloat
};

// Where one layer stands. A negative next means no transition is running; otherwise state is the
// source, next the destination, and both times advance together until elapsed reaches duration,
// counted in seconds of animator time.
struct LayerState {
  int state = 0;
  double time = 0;  // normalized
  int next = -1;    // destination of the running transition
  double nextTime = 0;
  float elapsed = 0;
  float duration = 0;
  float weight = 1;
  bool entered = false;  // the current state's behaviours have had OnStateEnter
  // There is one request slot per layer, so of several Play or CrossFade calls between two updates
  // the last one wins.
  enum class Pending { None, Play, CrossFade } pending = Pending::None;
  int pendingState = 0;
  float pendingTime = 0;
  float pendingFade = 0;
};

// An animation event or a state behaviour call, made after the layers have advanced.
struct Fired {
  // Event entries use function, parameter and clip; Enter and Exit entries use behaviour, info and
  // layer instead.
  enum class Kind { Event, Enter, Exit } kind = Kind::Event;
  std::string function;
  Value parameter;
  std::string clip;
  std::shared_ptr<StateMachineBehaviour> behaviour;
  AnimatorStateInfo info;
  int layer = 0;
};

using Behaviours = std::vector<std::shared_ptr<StateMachineBehaviour>>;

// Only negative infinity means that no time was given, so an ordinary negative start time is still
// taken as a time.
bool IsNoTime(float t) { return std::isinf(t) && t < 0; }

}  // namespace

// Everything that belongs to playing one particular controller. Parameters, layers and behaviours
// are parallel to the controller's own lists, so the indexes found there are valid here.
struct Animator::Runtime {
  Ref<AnimatorController> ctl;
  std::vector<ParamValue> params;
  std::vector<LayerState> layers;
  CurveBindings bindings;
  bool bindingsChecked = false;
  // Buffers reused between updates: acc gathers the result over the layers, a holds the current
  // state's samples and b the destination's.
  std::vector<CurveSample> acc, a, b;
  std::vector<Fired> fired;
  std::vector<std::vector<Behaviours>> behaviours;  // per layer, per state
  // Set when the object is deactivated and consumed by the next OnEnable.
  bool restartOnEnable = false;

  explicit Runtime(AnimatorController* c) : ctl(c) {
    for (const auto& p : c->parameters) {
      ParamValue v;
      v.f = p.defaultFloat;
      v.i = p.defaultInt;
      v.b = p.defaultBool;
      params.push_back(v);
    }
    for (const auto& l : c->layers) {
      LayerState s;
      s.state = l.defaultState;
      s.weight = l.defaultWeight;
      layers.push_back(s);
      // One list is made for every state, even one without behaviours, so that QueueState can
      // index by layer and state. A prototype that gives no clone is left out of its list.
      std::vector<Behaviours>& perState = behaviours.emplace_back(l.states.size());
      for (size_t i = 0; i < l.states.size(); ++i)
        for (const auto& proto : l.states[i].behaviours)
          if (std::shared_ptr<StateMachineBehaviour> b = StateBehaviours::Clone(*proto)) perState[i].push_back(std::move(b));
    }
  }

  // Records one call per behaviour of the state instead of making it, since a handler could change
  // the layers while they are still advancing. The info is taken now, so the handler sees the time
  // at which the state was entered or left, not the time after the whole update.
  void QueueState(bool enter, size_t li, int state, double time) {
    const Behaviours& list = behaviours.at(li).at(state);
    if (list.empty()) return;
    const AnimatorStateInfo info = Info(ctl->layers.at(li), state, time);
    for (const auto& b : list) {
      Fired f;
      f.kind = enter ? Fired::Kind::Enter : Fired::Kind::Exit;
      f.behaviour = b;
      f.info = info;
      f.layer = static_cast<int>(li);
      fired.push_back(std::move(f));
    }
  }

  // Puts the layers back in their default states while parameters and layer weights keep their
  // values. Resetting entered makes the next update queue OnStateEnter again, and any pending
  // request is dropped.
  void Restart() {
    const AnimatorController& c = *ctl;
    for (size_t i = 0; i < layers.size(); ++i) {
      const float weight = layers[i].weight;
      layers[i] = LayerState();
      layers[i].state = c.layers[i].defaultState;
      layers[i].weight = weight;
    }
  }

  float Multiplier(const AnimatorState& s) const {
    return s.speedParameter >= 0 ? params.at(s.speedParameter).f : 1.0f;
  }
  // Normalized time per second of animator time.
  double Rate(const AnimatorState& s) const { return s.speed * Multiplier(s) / s.length; }
  // Seconds of one pass at the state's speed.
  float LengthSeconds(const AnimatorState& s) const {
    const float k = std::fabs(s.speed * Multiplier(s));
    return k > 0 ? s.length / k : s.length;
  }

  AnimatorStateInfo Info(const AnimatorControllerLayer& layer, int state, double time) const {
    const AnimatorState& s = layer.states.at(state);
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = LengthSeconds(s);
    info.speed = s.speed;
    info.speedMultiplier = Multiplier(s);
    info.loop = s.loop;
    return info;
  }

  // If and IfNot read the flag shared by Bool and Trigger. Greater and Less compare as floats
  // whatever the numeric type, while Equals and NotEqual compare whole numbers, with any fraction
  // of the threshold cut off.
  bool Holds(const AnimatorCondition& c) const {
    const ParamValue& v = params.at(c.parameter);
    const PType type = ctl->parameters.at(c.parameter).type;
    const float x = type == PType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
      case Mode::If: return v.b;
      case Mode::IfNot: return !v.b;
      case Mode::Greater: return x > c.threshold;
      case Mode::Less: return x < c.threshold;
      case Mode::Equals: return v.i == static_cast<int>(c.threshold);
      case Mode::NotEqual: return v.i != static_cast<int>(c.threshold);
    }
    return false;
  }

  // An exit time below 1 recurs every pass; one of 1 or more is reached once.
  static bool Crossed(double from, double to, double exit) {
    // Backward play gives a falling range; swapping lets the same test serve both directions.
    if (to < from) std::swap(from, to);
    if (exit >= 1) return from <= exit && exit <= to;
    // k is the first pass whose exit point is not before from. For a step from 0.9 to 1.1 and an
    // exit time of 0.05, k is ceil(0.85) = 1 and the point 1.05 lies inside the step; with an exit
    // time of 0.5, k is 1 and 1.5 is not reached.
    double k = std::max(0.0, std::ceil(from - exit));
    return k + exit <= to;
  }

  // Queues the events passed in one step. Normalized times are turned into seconds of the state,
  // so 0.5 to 0.75 of a 2 second state searches from 1.0 to 1.5 seconds. A state without a clip
  // reports its own name as the clip.
  void Collect(const AnimatorState& s, double from, double to) {
    if (s.events.empty()) return;
    const std::string& clip = s.motion ? s.motion->GetName() : s.name;
    ForEachCrossedEvent(s.events, from * s.length, to * s.length, s.length, s.loop,
                        [&](const AnimationEvent& e) {
                          Fired f;
                          f.function = e.functionName;
                          f.parameter = e.parameter;
                          f.clip = clip;
                          fired.push_back(std::move(f));
                        });
  }

  // With a duration the source stays current and is left only when AdvanceLayer completes the
  // transition. Without one the switch happens here, and the exit is queued before the state index
  // is overwritten.
  void StartTransition(LayerState& L, size_t index, int to, float seconds) {
    if (seconds > 0) {
      L.next = to;
      L.nextTime = 0;
      L.elapsed = 0;
      L.duration = seconds;
    } else {
      QueueState(false, index, L.state, L.time);
      L.state = to;
      L.time = 0;
      L.next = -1;
    }
    // Both branches enter the destination at once, so a timed transition has its destination
    // entered while the source is still playing.
    QueueState(true, index, to, 0);
  }

  void ApplyPending(LayerState& L, size_t index, const AnimatorControllerLayer& layer) {
    if (L.pending == LayerState::Pending::Play) {
      // Play of the playing state counts as the same only without a running transition; during
      // one, source and destination are both left and the asked state is entered anew.
      const bool same = L.state == L.pendingState && L.next < 0;
      if (!same) {
        QueueState(false, index, L.state, L.time);
        if (L.next >= 0) QueueState(false, index, L.next, L.nextTime);
      }
      // Without a time the same state continues where it is and a different one starts at 0. This
      // line has to come before L.state is replaced, because same and the exit calls refer to the
      // old state.
      L.time = IsNoTime(L.pendingTime) ? (same ? L.time : 0.0) : L.pendingTime;
      L.state = L.pendingState;
      L.next = -1;
      if (!same) QueueState(true, index, L.state, L.time);
    } else if (L.pending == LayerState::Pending::CrossFade) {
      // A running transition gives way; its source stays current.
      if (L.next >= 0) QueueState(false, index, L.next, L.nextTime);
      L.next = -1;
      // The fade is a fraction of the current state's length at its speed: 0.25 of a state lasting
      // 2 seconds gives a transition of 0.5 seconds. A fade of 0 switches at once.
      StartTransition(L, index, L.pendingState, L.pendingFade * LengthSeconds(layer.states.at(L.state)));
    }
    L.pending = LayerState::Pending::None;
  }

  // One step of a layer by d seconds of animator time, which is negative when the speed is.
  // Requests come first, then time and events, then the end or the start of a transition, and this
  // order is also the order of the queued calls.
  void AdvanceLayer(size_t index, double d) {
    const AnimatorControllerLayer& layer = ctl->layers.at(index);
    LayerState& L = layers.at(index);
    if (!L.entered) {
      // The layer's first update: a Play asked before it starts the layer in that state.
      if (L.pending == LayerState::Pending::Play) {
        // Replacing the start state before anything is entered spares the default state an enter
        // and an exit it never played. A pending CrossFade is left for ApplyPending, so there the
        // default state is entered first.
        L.state = L.pendingState;
        L.time = IsNoTime(L.pendingTime) ? 0.0 : L.pendingTime;
        L.pending = LayerState::Pending::None;
      }
      L.entered = true;
      QueueState(true, index, L.state, L.time);
    }
    ApplyPending(L, index, layer);

    // Fetched after ApplyPending, which may have changed the current state. The reference stays on
    // this state even when a transition below replaces L.state.
    const AnimatorState& cur = layer.states.at(L.state);
    const double from = L.time;
    L.time += d * Rate(cur);
    Collect(cur, from, L.time);

    if (L.next >= 0) {
      const AnimatorState& nxt = layer.states.at(L.next);
      const double nfrom = L.nextTime;
      L.nextTime += d * Rate(nxt);
      Collect(nxt, nfrom, L.nextTime);
      // The absolute value lets a transition finish when the animator plays backwards; at animator
      // speed 0 it stands still.
      L.elapsed += static_cast<float>(std::fabs(d));
      if (L.elapsed >= L.duration) {
        QueueState(false, index, L.state, L.time);
        L.state = L.next;
        // The destination keeps the time it reached during the blend, so its motion continues
        // without a jump.
        L.time = L.nextTime;
        L.next = -1;
      }
      // Transitions are not tested while one runs, nor in the update that completes it; the new
      // state's transitions get their first chance in the next update.
      return;  // interruption none
    }

    // Tests one transition and starts it if its exit time and all its conditions hold. The range
    // tested is the step just made, so an exit time is noticed even when no frame lands on it.
    auto tryFire = [&](int ti) {
      const AnimatorStateTransition& t = layer.transitions.at(ti);
      // A negative from marks a transition from any state. Unless it may lead to itself it is
      // skipped in its own destination, where a condition that stays true would otherwise start it
      // again and again.
      if (t.from < 0 && !t.canTransitionToSelf && t.to == L.state) return false;
      if (t.hasExitTime && !Crossed(from, L.time, t.exitTime)) return false;
      for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
      // Triggers are reset only once every condition holds, so a transition that fails on another
      // condition leaves them set. Parameters are shared by the layers: a trigger used by layer 0
      // is already reset when layer 1 is tested in the same update.
      for (const auto& c : t.conditions)
        if (ctl->parameters.at(c.parameter).type == PType::Trigger) params.at(c.parameter).b = false;
      const float seconds = t.hasFixedDuration ? t.duration : t.duration * LengthSeconds(cur);
      StartTransition(L, index, t.to, seconds);
      return true;
    };
    // Transitions from any state go before the state's own, each list in content order, and the
    // first that fires ends the search, so at most one starts per update.
    for (int ti : layer.anyStateTransitions)
      if (tryFire(ti)) return;
    for (int ti : cur.transitions)
      if (tryFire(ti)) return;
  }

  // Clip seconds a state shows at a normalized time.
  static float ClipTime(const AnimatorState& s, double time) {
    const double len = s.motion ? s.motion->length : s.length;
    double u = s.loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0);
    return static_cast<float>(u * len);
  }

  void Sample(const AnimatorState& s, double time, std::vector<CurveSample>& out) {
    // The buffers still hold the previous sampling, so every flag is cleared first; a state
    // without a clip then counts as animating nothing.
    for (auto& x : out) x.has = false;
    if (const AnimationClip* clip = s.motion.get()) SampleClip(*clip, s.curveSlots, ClipTime(s, time), bindings, out);
  }

  void CheckCurveSizes(const std::string& owner) {
    bindingsChecked = true;
    for (const auto& layer : ctl->layers)
      for (const auto& s : layer.states)
        if (const AnimationClip* clip = s.motion.get()) ReportCurveSizeMismatches(*clip, s.curveSlots, bindings, owner);
  }

  // Write defaults: a property no state of the base layer animates returns to its bound value.
  void ApplyCurves(GameObject* go) {
    const size_t n = ctl->curveSlots.size();
    if (n == 0) return;
    // Binding is repeated only when the resolved slots do not match the controller's or the sizes
    // were never checked, so a normal update skips both searches.
    if (!bindings.resolved(n) || !bindingsChecked) {
      const std::string owner = "Animator on \"" + (go ? go->GetName() : std::string()) + "\"";
      bindings.Resolve(go, ctl->curveSlots, owner);
      CheckCurveSizes(owner);
    }
    acc.resize(n);
    a.resize(n);
    b.resize(n);
    for (size_t s = 0; s < n; ++s) {
      BoundProperty& p = bindings.at(s);
      // Slots that bound to nothing stay out of the blend and of the final write. The others start
      // from their bound defaults.
      acc[s].has = p.valid();
      if (acc[s].has) std::copy(p.defaults(), p.defaults() + 4, acc[s].v);
    }
    for (size_t li = 0; li < layers.size(); ++li) {
      const AnimatorControllerLayer& layer = ctl->layers[li];
      const LayerState& L = layers[li];
      // The base layer applies in full whatever its stored weight; the others are limited to 0 to
      // 1 here, and at 0 they are not even sampled.
      const float weight = li == 0 ? 1.0f : std::clamp(L.weight, 0.0f, 1.0f);
      if (weight <= 0) continue;
      Sample(layer.states.at(L.state), L.time, a);
      const bool blending = L.next >= 0;
      // The destination's share of the blend: 0.1 seconds into a transition of 0.4 gives 0.25. The
      // duration check avoids a division by zero.
      const float w = blending && L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 0.0f;
      if (blending) Sample(layer.states.at(L.next), L.nextTime, b);
      for (size_t s = 0; s < n; ++s) {
        if (!acc[s].has) continue;
        const int dims = bindings.at(s).dims();
        // What stands in for a property that a state does not animate: the bound default in the
        // base layer, the result of the lower layers above it. A blend towards such a state thus
        // fades to that value.
        const float* base = li == 0 ? bindings.at(s).defaults() : acc[s].v;
        const bool ha = a[s].has, hb = blending && b[s].has;
        // A higher layer that does not animate the property leaves the lower result alone. The
        // base layer goes on, since it must fall back to the default.
        if (!ha && !hb && li != 0) continue;
        float v[4];
        for (int k = 0; k < dims; ++k) {
          const float va = ha ? a[s].v[k] : base[k];
          const float vb = hb ? b[s].v[k] : base[k];
          v[k] = blending ? va + (vb - va) * w : va;
        }
        // Moves the result towards this layer by its weight: 2 below, 6 here and a weight of 0.5
        // give 4.
        for (int k = 0; k < dims; ++k) acc[s].v[k] += (v[k] - acc[s].v[k]) * weight;
      }
    }
    // Written once after all layers are mixed, so the target never receives a value from halfway
    // through the blend.
    for (size_t s = 0; s < n; ++s)
      if (acc[s].has) bindings.at(s).Write(acc[s].v);
  }
};

Animator::Animator() = default;
Animator::~Animator() = default;

// Returns the runtime for the present controller, building it on first use and again after the
// controller was swapped, which sets parameters and layers back to their defaults. Without a
// controller the old runtime is dropped and the result is null.
Animator::Runtime* Animator::Rt() {
  AnimatorController* c = controller.get();
  if (!c) {
    if (rt_) rt_.reset();
    WarnOnce("Animator on \"" + GetName() + "\" is not playing an AnimatorController");
    return nullptr;
  }
  if (!rt_ || rt_->ctl.get() != c) rt_ = std::make_unique<Runtime>(c);
  return rt_.get();
}

void Animator::WarnOnce(const std::string& message) {
  // The set is capped at 256 different messages so that generated names cannot make it grow
  // without end; past that, new warnings are no longer logged.
  if (warned_.size() < 256 && warned_.insert(message).second) Log::Warning(message);
}

// Turns a name hash into an index into params, or -1 after a warning for no controller, no such
// parameter or a wrong type. An index of 0 or more also means rt_ exists, which the callers rely
// on.
int Animator::Param(int hash, const std::string& label, PType type, bool allowTrigger) {
  Runtime* rt = Rt();
  if (!rt) return -1;
  const int i = rt->ctl->FindParameter(hash);
  if (i < 0) {
    WarnOnce("Parameter '" + label + "' does not exist (animator on \"" + GetName() + "\")");
    return -1;
  }
  const PType actual = rt->ctl->parameters[i].type;
  // The Bool accessors pass allowTrigger, so a trigger can be read and set through them too.
  if (actual != type && !(allowTrigger && actual == PType::Trigger)) {
    WarnOnce("Parameter '" + label + "' has another type (animator on \"" + GetName() + "\")");
    return -1;
  }
  return i;
}

namespace {
std::string HashLabel(int id) { return "Hash " + std::to_string(id); }
}  // namespace

void Animator::SetFloatAt(int i, float value, float dampTime, float deltaTime) {
  ParamValue& p = rt_->params.at(i);
  // Written as a negated comparison so that a NaN damp time also sets the value outright.
  if (!(dampTime > 0)) {
    p.f = value;
    p.velocity = 0;  // a value set outright is at rest
    return;
  }
  if (!(deltaTime > 0)) return;  // no time passed: nothing moves
  // The velocity is kept in the parameter between calls, so repeated calls continue one smooth
  // approach instead of starting from rest each time.
  p.f = Mathf::SmoothDamp(p.f, value, p.velocity, dampTime, Mathf::Infinity, deltaTime);
}
void Animator::SetFloat(const std::string& name, float value) { SetFloat(name, value, 0, 0); }
void Animator::SetFloat(int id, float value) { SetFloat(id, value, 0, 0); }
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
  if (int i = Param(StringToHash(name), name, PType::Float); i >= 0) SetFloatAt(i, value, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  if (int i = Param(id, HashLabel(id), PType::Float); i >= 0) SetFloatAt(i, value, dampTime, deltaTime);
}
// A missing parameter reads as 0, just like a parameter that holds 0; the other getters do the
// same with false and 0.
float Animator::GetFloat(const std::string& name) {
  int i = Param(StringToHash(name), name, PType::Float);
  return i >= 0 ? rt_->params[i].f : 0.0f;
}
float Animator::GetFloat(int id) {
  int i = Param(id, HashLabel(id), PType::Float);
  return i >= 0 ? rt_->params[i].f : 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Param(StringToHash(name), name, PType::Bool, true); i >= 0) rt_->params[i].b = value;
}
void Animator::SetBool(int id, bool value) {
  if (int i = Param(id, HashLabel(id), PType::Bool, true); i >= 0) rt_->params[i].b = value;
}
bool Animator::GetBool(const std::string& name) {
  int i = Param(StringToHash(name), name, PType::Bool, true);
  return i >= 0 && rt_->params[i].b;
}
bool Animator::GetBool(int id) {
  int i = Param(id, HashLabel(id), PType::Bool, true);
  return i >= 0 && rt_->params[i].b;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Param(StringToHash(name), name, PType::Int); i >= 0) rt_->params[i].i = value;
}
void Animator::SetInteger(int id, int value) {
  if (int i = Param(id, HashLabel(id), PType::Int); i >= 0) rt_->params[i].i = value;
}
int Animator::GetInteger(const std::string& name) {
  int i = Param(StringToHash(name), name, PType::Int);
  return i >= 0 ? rt_->params[i].i : 0;
}
int Animator::GetInteger(int id) {
  int i = Param(id, HashLabel(id), PType::Int);
  return i >= 0 ? rt_->params[i].i : 0;
}
int Animator::TriggerCount(const std::string& name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  // Counted before the lookup, so a request counts even if the parameter is missing. The overload
  // taking a hash has no name to count under and leaves both records alone.
  ++triggerCounts_[name];
  lastTrigger_ = name;
  if (int i = Param(StringToHash(name), name, PType::Trigger); i >= 0) rt_->params[i].b = true;
}
void Animator::SetTrigger(int id) {
  if (int i = Param(id, HashLabel(id), PType::Trigger); i >= 0) rt_->params[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(StringToHash(name), name, PType::Trigger); i >= 0) rt_->params[i].b = false;
}
void Animator::ResetTrigger(int id) {
  if (int i = Param(id, HashLabel(id), PType::Trigger); i >= 0) rt_->params[i].b = false;
}

int Animator::parameterCount() {
  Runtime* rt = Rt();
  return rt ? static_cast<int>(rt->params.size()) : 0;
}

int Animator::LayerOrWarn(int layer) {
  Runtime* rt = Rt();
  if (!rt) return -1;
  if (layer < 0 || layer >= static_cast<int>(rt->layers.size())) {
    WarnOnce("Invalid Layer Index '" + std::to_string(layer) + "' (animator on \"" + GetName() + "\")");
    return -1;
  }
  return layer;
}

// Finds the state and stores the request on its layer; nothing plays until that layer next
// advances. A failed lookup leaves an earlier request in place.
void Animator::Request(int stateHash, const std::string& label, int layer, float time, float fade, bool crossFade) {
  Runtime* rt = Rt();
  if (!rt) return;
  int li = -1, si = -1;
  if (layer < 0) {
    // The loop stops as soon as a state is found, leaving li at the layer that has it.
    for (size_t l = 0; l < rt->ctl->layers.size() && si < 0; ++l) {
      si = rt->ctl->layers[l].FindState(stateHash);
      li = static_cast<int>(l);
    }
  } else {
    li = LayerOrWarn(layer);
    if (li < 0) return;
    si = rt->ctl->layers[li].FindState(stateHash);
  }
  if (si < 0) {
    WarnOnce("State could not be found: '" + label + "' (animator on \"" + GetName() + "\")");
    return;
  }
  LayerState& L = rt->layers[li];
  L.pending = crossFade ? LayerState::Pending::CrossFade : LayerState::Pending::Play;
  L.pendingState = si;
  L.pendingTime = time;
  L.pendingFade = std::max(0.0f, fade);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Request(StringToHash(stateName), stateName, layer, normalizedTime, 0, false);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  Request(stateNameHash, HashLabel(stateNameHash), layer, normalizedTime, 0, false);
}
void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer) {
  // A crossfade carries no start time; its destination begins at 0.
  Request(StringToHash(stateName), stateName, layer, kNoTime, normalizedTransitionDuration, true);
}
void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer) {
  Request(stateNameHash, HashLabel(stateNameHash), layer, kNoTime, normalizedTransitionDuration, true);
}

// Shows the layer as of the last update, so right after Play it still describes the old state.
// During a transition this is the source.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  const int li = LayerOrWarn(layer);
  if (li < 0) return {};
  const LayerState& L = rt_->layers[li];
  return rt_->Info(rt_->ctl->layers[li], L.state, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  const int li = LayerOrWarn(layer);
  if (li < 0) return {};
  const LayerState& L = rt_->layers[li];
  if (L.next < 0) return {};
  return rt_->Info(rt_->ctl->layers[li], L.next, L.nextTime);
}

bool Animator::IsInTransition(int layer) {
  const int li = LayerOrWarn(layer);
  return li >= 0 && rt_->layers[li].next >= 0;
}

int Animator::layerCount() {
  Runtime* rt = Rt();
  return rt ? static_cast<int>(rt->layers.size()) : 0;
}

float Animator::GetLayerWeight(int layer) {
  const int li = LayerOrWarn(layer);
  return li >= 0 ? rt_->layers[li].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Stored as given and limited only when the curves are mixed, so GetLayerWeight returns the same
  // number. For layer 0 the value has no effect on the mix.
  if (const int li = LayerOrWarn(layer); li >= 0) rt_->layers[li].weight = weight;
}

bool Animator::HasState(int layer, int stateID) {
  const int li = LayerOrWarn(layer);
  return li >= 0 && rt_->ctl->layers[li].FindState(stateID) >= 0;
}

bool Animator::isInitialized() { return controller.valid(); }

// The restart waits until here, so while the object is inactive queries still show where the
// layers stood.
void Animator::OnEnable() {
  if (rt_ && rt_->restartOnEnable) {
    rt_->restartOnEnable = false;
    if (rt_->ctl) rt_->Restart();
  }
  if (AnimationSystem* s = AnimationSystem::Get()) s->Track(this);
}

void Animator::OnDisable() {
  // An inactive object tells deactivation apart from switching off only this component, after
  // which the layers resume.
  if (rt_ && gameObject() && !gameObject()->activeInHierarchy()) rt_->restartOnEnable = true;
}

void Animator::AdvanceAnimation(float dt) {
  // Without a controller there is nothing to play; only a script's call on it is worth a warning.
  if (!controller) {
    rt_.reset();
    return;
  }
  Runtime* rt = Rt();
  if (!rt) return;
  // At speed 0.5 a frame of 0.02 seconds moves the layers by 0.01.
  const double d = static_cast<double>(dt) * speed;
  rt->fired.clear();
  for (size_t i = 0; i < rt->layers.size(); ++i) rt->AdvanceLayer(i, d);
  rt->ApplyCurves(gameObject());
  // The curves are already written, so handlers see this update's pose. They may also replace the
  // runtime, so rt is not used after this call.
  Deliver();
  RunIKPass();
}

// Lets components set goals for each IK layer, then has the solver bend the bones. It runs after
// the curves because it works on the pose they left.
void Animator::RunIKPass() {
  // The update's calls may have switched the animator off or replaced its controller.
  if (!rt_ || !isActiveAndEnabled()) return;
  const AnimatorController& c = *rt_->ctl;
  const auto ikLayers = std::count_if(c.layers.begin(), c.layers.end(), [](const AnimatorControllerLayer& l) { return l.ikPass; });
  if (ikLayers == 0) return;
  Ref<Animator> self(this);
  // Held separately because a callback may swap the controller and with it rt_; the loop goes on
  // over the controller it started with.
  Ref<AnimatorController> ctl(rt_->ctl);
  for (size_t li = 0; li < ctl->layers.size(); ++li) {
    if (!ctl->layers[li].ikPass) continue;
    // Goals start blank for every layer, so a component must set them again each time. They are
    // not cleared afterwards, which is why the getters and lookAt still answer between updates.
    ik_ = HumanIKGoals();
    inIKPass_ = true;
    const auto& comps = gameObject()->components();
    // The size is read again on each turn because a callback may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* comp = comps[i].get();
      if (!comp->IsAlive() || !comp->typeInfo() || !(comp->typeInfo()->frameCalls & kCallAnimatorIK)) continue;
      if (!comp->isActiveAndEnabled()) continue;
      Guarded(comp, "OnAnimatorIK", [&] { comp->OnAnimatorIK(static_cast<int>(li)); });
      if (!self || !isActiveAndEnabled()) break;
    }
    inIKPass_ = false;
    if (!self || !isActiveAndEnabled() || !ctl) break;
    // A soldier holding still on a still target: the pose of the last pass stands as it is.
    if (ikLayers == 1 && solver_.Unchanged(transform(), bones_, ik_)) continue;
    // Every IK layer starts from the pose the clips left, so the last one's goals stand.
    solver_.RestorePose();
    solver_.Apply(transform(), bones_, ik_);
    solver_.EndPass(transform(), bones_, ik_);
  }
}

// Gate for the goal setters: outside the callback they warn once per call name and change nothing.
// The getters are not gated.
bool Animator::InIKPass(const char* call) {
  if (inIKPass_) return true;
  WarnOnce(std::string(call) + " is only taken inside OnAnimatorIK (animator on \"" + GetName() + "\")");
  return false;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) { return bones_.Get(transform(), bone); }
bool Animator::isHuman() { return bones_.IsHuman(transform()); }

namespace {
template <class E, size_t N, class T>
T* Slot(std::array<T, N>& items, E which) {
  // A negative enumerator becomes a huge unsigned number, so the one comparison rejects values off
  // either end; callers then skip the write or return a neutral value.
  const auto i = static_cast<size_t>(which);
  return i < N ? &items[i] : nullptr;
}
template <class E, size_t N, class T>
const T* Slot(const std::array<T, N>& items, E which) {
  const auto i = static_cast<size_t>(which);
  return i < N ? &items[i] : nullptr;
}
}  // namespace

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  if (!InIKPass("SetLookAtWeight")) return;
  ik_.lookAt.weight = weight;
  ik_.lookAt.bodyWeight = bodyWeight;
  ik_.lookAt.headWeight = headWeight;
  ik_.lookAt.eyesWeight = eyesWeight;
  ik_.lookAt.clampWeight = clampWeight;
}
void Animator::SetLookAtPosition(const Vector3& lookAtPosition) {
  if (InIKPass("SetLookAtPosition")) ik_.lookAt.position = lookAtPosition;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value) {
  if (InIKPass("SetIKPositionWeight"))
    if (IKGoalState* g = Slot(ik_.goals, goal)) g->positionWeight = value;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value) {
  if (InIKPass("SetIKRotationWeight"))
    if (IKGoalState* g = Slot(ik_.goals, goal)) g->rotationWeight = value;
}
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& goalPosition) {
  if (InIKPass("SetIKPosition"))
    if (IKGoalState* g = Slot(ik_.goals, goal)) g->position = goalPosition;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& goalRotation) {
  if (InIKPass("SetIKRotation"))
    if (IKGoalState* g = Slot(ik_.goals, goal)) g->rotation = goalRotation;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float value) {
  if (InIKPass("SetIKHintPositionWeight"))
    if (IKHintState* h = Slot(ik_.hints, hint)) h->weight = value;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& hintPosition) {
  if (InIKPass("SetIKHintPosition"))
    if (IKHintState* h = Slot(ik_.hints, hint)) h->position = hintPosition;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  const IKGoalState* g = Slot(ik_.goals, goal);
  return g ? g->positionWeight : 0.0f;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  const IKGoalState* g = Slot(ik_.goals, goal);
  return g ? g->rotationWeight : 0.0f;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  const IKGoalState* g = Slot(ik_.goals, goal);
  return g ? g->position : Vector3{0, 0, 0};
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
  const IKGoalState* g = Slot(ik_.goals, goal);
  return g ? g->rotation : kIdentity;
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
  const IKHintState* h = Slot(ik_.hints, hint);
  return h ? h->weight : 0.0f;
}
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
  const IKHintState* h = Slot(ik_.hints, hint);
  return h ? h->position : Vector3{0, 0, 0};
}

void Animator::Deliver() {
  if (!rt_ || rt_->fired.empty()) return;
  // Handlers may change this animator (its controller too, which replaces the runtime) or destroy
  // it: call from a copy that keeps the behaviours alive, while the animator is still here.
  std::vector<Fired> fired;
  // Taking the whole list leaves the runtime's queue empty, so nothing is delivered twice. A Play
  // made by a handler only sets the pending slot and shows in the next update.
  fired.swap(rt_->fired);
  Ref<Animator> self(this);
  for (const Fired& f : fired) {
    // Checked before every call, so a handler that disables or destroys the animator silences the
    // rest of the list.
    if (!self || !isActiveAndEnabled()) break;
    if (f.kind == Fired::Kind::Event) {
      FireAnimationEvent(this, f.function, f.parameter, f.clip);
      continue;
    }
    const bool enter = f.kind == Fired::Kind::Enter;
    const std::string callback = f.behaviour->TypeName() + (enter ? ".OnStateEnter" : ".OnStateExit");
    // The guard wraps each behaviour call separately and is given a label such as
    // "TypeName.OnStateEnter" to identify it.
    Guarded(this, callback.c_str(), [&] {
      if (enter) f.behaviour->OnStateEnter(this, f.info, f.layer);
      else f.behaviour->OnStateExit(this, f.info, f.layer);
    });
  }
}

}  // namespace engine
