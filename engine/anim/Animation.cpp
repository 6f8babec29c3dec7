/*
 * Plays named clips on one object and blends their curves into its properties. Play, CrossFade and
 * Stop only change the flags, weights and fade rates of the states; AdvanceAnimation, called by
 * AnimationSystem, moves time, samples curves, writes the properties and then fires events.
 * SyncStates makes the states on demand, and slotKeys_ gives each distinct property one index that
 * the curves, bindings_ and the blend buffers share. A component must be tracked by the system to
 * advance, so starting a clip also calls Track.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(Animation, Behaviour) {
  t.Field("clip", &Animation::clip);
  t.Field("clips", &Animation::clips);
  t.Field("playAutomatically", &Animation::playAutomatically);
  t.Field("wrapMode", &Animation::wrapMode);
  t.Method("Play", static_cast<bool (Animation::*)(const std::string&, PlayMode)>(&Animation::Play));
  t.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

float AnimationState::length() const {
  const AnimationClip* c = clip_.get();
  return c ? c->length : 0.0f;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0 ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { time = t * length(); }

Animation::Animation() = default;
Animation::~Animation() = default;

// Only ever appends to states_ and slotKeys_, so state pointers and slot indices already handed
// out stay valid. A clip is skipped when its object or its name is already present, so the first
// of two clips with one name wins, and the default clip comes before the list.
void Animation::SyncStates() {
  auto add = [&](AnimationClip* c) {
    if (!c) return;
    for (const auto& s : states_)
      if (s->clip_.get() == c || s->name_ == c->GetName()) return;
    auto s = std::make_unique<AnimationState>();
    s->clip_ = c;
    s->name_ = c->GetName();
    for (const AnimationCurve& curve : c->curves) {
      const std::string key = curve.Key();
      auto it = std::find(slotKeys_.begin(), slotKeys_.end(), key);
      // For an unknown key the distance is the current size, which is the index the key gets when
      // pushed next: with 3 keys stored, a new one gets slot 3. It is computed before the push
      // because growing the vector invalidates the iterator.
      s->curveSlots_.push_back(static_cast<int>(it - slotKeys_.begin()));
      if (it == slotKeys_.end()) slotKeys_.push_back(key);
    }
    states_.push_back(std::move(s));
  };
  add(clip.get());
  for (const auto& c : clips) add(c.get());
}

// The first setting that is not Default decides, from state to component to clip. A looping clip
// under a component set to Once therefore does not loop.
bool Animation::Loops(const AnimationState& s) const {
  WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
  if (m == WrapMode::Default) {
    const AnimationClip* c = s.clip_.get();
    m = c ? c->wrapMode() : WrapMode::Once;
  }
  return m == WrapMode::Loop;
}

// Zeroing the time is the rewind that makes the next Play start from the beginning. fadeTarget_
// can keep its old value because it is read only while fadeRate_ is above 0.
void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.fadeRate_ = 0;
}

AnimationState* Animation::GetState(const std::string& name) {
  SyncStates();
  for (const auto& s : states_)
    if (s->name_ == name && s->clip_.valid()) return s.get();
  return nullptr;
}

AnimationClip* Animation::GetClip(const std::string& name) {
  AnimationState* s = GetState(name);
  return s ? s->clip() : nullptr;
}

int Animation::GetClipCount() {
  SyncStates();
  return static_cast<int>(std::count_if(states_.begin(), states_.end(),
                                        [](const auto& s) { return s->clip_.valid(); }));
}

bool Animation::Play(PlayMode mode) {
  AnimationClip* c = clip.get();
  if (!c) {
    Log::Warning("Animation on \"" + GetName() + "\" has no default clip to play");
    return false;
  }
  return Play(c->GetName(), mode);
}

// Leaves the target's time alone, so a playing state carries on and a time set beforehand is kept.
bool Animation::Play(const std::string& name, PlayMode) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("The animation state '" + name + "' could not be played because it couldn't be found (\"" +
                 GetName() + "\")");
    return false;
  }
  queue_.clear();
  for (const auto& s : states_)
    if (s.get() != target && s->enabled) StopState(*s);
  target->enabled = true;
  target->weight = 1;
  // Cancels a fade in progress, which would otherwise go on pulling the weight towards its old
  // target.
  target->fadeRate_ = 0;
  if (AnimationSystem* sys = AnimationSystem::Get()) sys->Track(this);
  return true;
}

bool Animation::Enqueue(const std::string& name, float fadeLength, QueueMode queue) {
  if (!GetState(name)) {
    Log::Warning("The animation state '" + name + "' could not be queued because it couldn't be found (\"" +
                 GetName() + "\")");
    return false;
  }
  // With nothing playing or waiting, the clip starts now instead of at the next drain. If others
  // wait, it has to line up behind them to keep the order.
  if (queue == QueueMode::PlayNow || (!isPlaying() && queue_.empty())) {
    StartQueued({name, fadeLength});
    return true;
  }
  // A caller that queues every frame behind a looping clip would otherwise grow this without end.
  if (queue_.size() < kMaxQueued) queue_.push_back({name, fadeLength});
  // True means that the name was found; an entry dropped because the queue is full also returns
  // true.
  return true;
}

void Animation::StartQueued(const Queued& q) {
  std::vector<Queued> keep;
  keep.swap(queue_);  // Play and CrossFade drop the queue; this start keeps it
  if (q.fadeLength > 0) {
    CrossFade(q.name, q.fadeLength);
  } else {
    Play(q.name);
  }
  queue_.swap(keep);
}

void Animation::DrainQueue() {
  if (queue_.empty() || isPlaying()) return;
  // Copied out first, because erasing the front would leave a reference to it naming another entry
  // or none.
  const Queued next = queue_.front();
  queue_.erase(queue_.begin());
  StartQueued(next);
}

bool Animation::PlayQueued(const std::string& name, QueueMode queue) { return Enqueue(name, 0, queue); }

bool Animation::CrossFadeQueued(const std::string& name, float fadeLength, QueueMode queue) {
  return Enqueue(name, fadeLength, queue);
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
  // Written as a negation so that NaN also takes the Play path, as do zero and negative lengths;
  // the division below needs a positive length.
  if (!(fadeLength > 0)) {
    Play(name, mode);
    return;
  }
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("The animation state '" + name + "' could not be played because it couldn't be found (\"" +
                 GetName() + "\")");
    return;
  }
  queue_.clear();
  // The rate is for a full swing of 1, so a partly weighted state finishes sooner: with a length
  // of 0.5 the rate is 2 per second, and a state at weight 0.5 fades out in 0.25 seconds.
  const float rate = 1.0f / fadeLength;
  for (const auto& s : states_) {
    if (s.get() == target || !s->enabled) continue;
    s->fadeTarget_ = 0;
    s->fadeRate_ = rate;
  }
  // A target that is already enabled fades on from its present weight, which avoids a jump when it
  // was itself fading out.
  if (!target->enabled) {
    target->enabled = true;
    target->weight = 0;
  }
  target->fadeTarget_ = 1;
  target->fadeRate_ = target->weight < 1 ? rate : 0;
  if (AnimationSystem* sys = AnimationSystem::Get()) sys->Track(this);
}

void Animation::Stop() {
  queue_.clear();
  for (const auto& s : states_) StopState(*s);
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying(const std::string& name) {
  AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool Animation::isPlaying() {
  for (const auto& s : states_)
    if (s->enabled && s->clip_.valid()) return true;
  return false;
}

void Animation::OnEnable() {
  // The system lets go of a disabled component, so it is tracked again here even without automatic
  // play; states left enabled can then continue.
  if (AnimationSystem* sys = AnimationSystem::Get()) sys->Track(this);
  if (playAutomatically && clip) Play();
}

void Animation::AdvanceAnimation(float dt) {
  SyncStates();
  struct Fired {
    std::string function;
    Value parameter;
    std::string clip;
  };
  // Events are gathered here and fired last, since a receiver may start or stop clips while the
  // states are still being walked.
  std::vector<Fired> fired;
  std::vector<AnimationState*> ended;
  std::vector<AnimationState*> sampled;
  for (const auto& sp : states_) {
    AnimationState& s = *sp;
    const AnimationClip* c = s.clip_.get();
    if (!s.enabled || !c) continue;
    if (s.fadeRate_ > 0) {
      const float step = s.fadeRate_ * dt;
      if (s.weight < s.fadeTarget_) s.weight = std::min(s.fadeTarget_, s.weight + step);
      else s.weight = std::max(s.fadeTarget_, s.weight - step);
      // Exact comparison works because min and max land on the target itself: weight 0.9 with a
      // step of 0.2 becomes 1, not 1.1. A state that has faded out is stopped at once and adds no
      // events or samples in this update.
      if (s.weight == s.fadeTarget_) {
        s.fadeRate_ = 0;
        if (s.fadeTarget_ <= 0) {
          StopState(s);
          continue;
        }
      }
    }
    const bool loop = Loops(s);
    const float from = s.time;
    s.time += dt * s.speed;
    ForEachCrossedEvent(c->events, from, s.time, c->length, loop,
                        [&](const AnimationEvent& e) { fired.push_back({e.functionName, e.parameter, c->GetName()}); });
    // A state played backwards ends below its start, not at its end (where it may start).
    const bool past = s.speed < 0 ? s.time < 0 : (s.time >= c->length || s.time < 0);
    // An ended state is still sampled below, so its final pose is written: with length 1, a time
    // of 1.03 is clamped to 1.
    if (!loop && past) ended.push_back(&s);
    sampled.push_back(&s);
  }

  if (!slotKeys_.empty() && !sampled.empty()) {
    // Both tests are needed: a new clip may add slots, or may add a state that reuses existing
    // slots and still needs its curve sizes checked. checkedStates_ keeps each state from being
    // checked twice.
    if (!bindings_.resolved(slotKeys_.size()) || checkedStates_ < states_.size()) {
      const std::string owner = "Animation on \"" + GetName() + "\"";
      bindings_.Resolve(gameObject(), slotKeys_, owner);
      for (; checkedStates_ < states_.size(); ++checkedStates_) {
        const AnimationState& s = *states_[checkedStates_];
        if (const AnimationClip* c = s.clip_.get()) ReportCurveSizeMismatches(*c, s.curveSlots_, bindings_, owner);
      }
    }
    const size_t n = slotKeys_.size();
    acc_.assign(n, CurveSample());
    one_.resize(n);
    std::vector<float> total(n, 0.0f);
    for (AnimationState* s : sampled) {
      if (s->weight <= 0) continue;
      const AnimationClip& c = *s->clip_;
      // The second fmod brings negative times into range: with length 2, a time of -0.3 becomes
      // 1.7. The state's own time is not wrapped.
      const float t = Loops(*s) ? std::fmod(std::fmod(s->time, c.length) + c.length, c.length)
                                : std::clamp(s->time, 0.0f, c.length);
      // one_ is reused for each state, so stale marks would count the previous state's samples
      // again.
      for (auto& x : one_) x.has = false;
      SampleClip(c, s->curveSlots_, t, bindings_, one_);
      for (size_t k = 0; k < n; ++k) {
        if (!one_[k].has) continue;
        acc_[k].has = true;
        for (int d = 0; d < 4; ++d) acc_[k].v[d] += one_[k].v[d] * s->weight;
        total[k] += s->weight;
      }
    }
    for (size_t k = 0; k < n; ++k) {
      if (!acc_[k].has) continue;
      BoundProperty& p = bindings_.at(k);
      float v[4];
      // Weights that sum to 1 or more are normalised: values 10 and 4 at weights 1 and 0.5 give 12
      // / 1.5 = 8. Below 1, the property's current value fills the remainder: 8 at weight 0.25
      // over a current 4 gives 2 + 3 = 5.
      if (total[k] >= 1) {
        for (int d = 0; d < 4; ++d) v[d] = acc_[k].v[d] / total[k];
      } else {
        float now[4] = {0, 0, 0, 0};
        p.Read(now);
        for (int d = 0; d < 4; ++d) v[d] = acc_[k].v[d] + now[d] * (1 - total[k]);
      }
      p.Write(v);
    }
  }

  // Has to follow sampling, because stopping clears time and weight, and precede DrainQueue, which
  // waits until nothing is playing. A queued clip thus starts in this update and first advances in
  // the next.
  for (AnimationState* s : ended) StopState(*s);
  DrainQueue();
  if (fired.empty()) return;
  // A receiver may destroy or disable this component; the check before each event then drops the
  // remaining ones.
  Ref<Animation> self(this);
  for (const Fired& e : fired) {
    if (!self || !isActiveAndEnabled()) break;
    FireAnimationEvent(this, e.function, e.parameter, e.clip);
  }
}

}  // namespace engine
