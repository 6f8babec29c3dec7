#pragma once
// The properties animation curves drive, bound once per animated object: a transform's local
// position, Euler angles or scale, or a described field of a component, reached by a path of
// child names and the registry. Number, vector and rotation fields are read and written as floats
// through their kind; other fields whose content form is numbers go through that form.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct FieldInfo;

class BoundProperty {
 public:
  // Resolves a curve key under `root`; false with `error` set when there is no such property.
  bool Bind(GameObject* root, const std::string& key, std::string& error);
  bool valid() const { return target_.valid(); }
  int dims() const { return dims_; }
  const float* defaults() const { return defaults_; }
  void Read(float* out) const;
  void Write(const float* v);

 private:
  enum class Kind { LocalPosition, LocalEuler, LocalScale, Field };
  Ref<Component> target_;
  Kind kind_ = Kind::Field;
  const FieldInfo* field_ = nullptr;
  bool typed_ = false;  // the field's kind has a float form
  std::string fieldName_;
  int index_ = -1;  // one element of a vector, or -1 for the whole value
  int dims_ = 1;
  float defaults_[4] = {0, 0, 0, 0};
};

// The bound properties of one animated object, one per curve slot; binding happens lazily (the
// targets may be added after the animator) and a property that cannot be bound is reported once.
class CurveBindings {
 public:
  // Binds slots not tried yet. `owner` names the animator in error messages.
  void Resolve(GameObject* root, const std::vector<std::string>& keys, const std::string& owner);
  size_t size() const { return props_.size(); }
  BoundProperty& at(size_t slot) { return props_.at(slot); }
  bool resolved(size_t count) const { return props_.size() == count; }
  void Clear() { props_.clear(); }

 private:
  std::vector<BoundProperty> props_;
};

// Logs each curve of `clip` whose value count differs from its bound property's.
void ReportCurveSizeMismatches(const AnimationClip& clip, const std::vector<int>& curveSlots, CurveBindings& bindings,
                               const std::string& owner);

// Per-slot values being blended this update.
struct CurveSample {
  float v[4] = {0, 0, 0, 0};
  bool has = false;
};

// Samples the curves of `clip` at clip seconds `t` into `out` (indexed by slot). A curve whose
// value count does not match its bound property is skipped.
void SampleClip(const AnimationClip& clip, const std::vector<int>& curveSlots, float t, CurveBindings& bindings,
                std::vector<CurveSample>& out);

// Events of a pass through clip seconds [from, to) (or (to, from] backwards), with `loop` wrapping
// every `length` seconds; without it an event at the very end fires when the pass reaches it.
// `fire` is called per crossing, in time order.
template <class F>
void ForEachCrossedEvent(const std::vector<AnimationEvent>& events, double from, double to, double length, bool loop,
                         F&& fire);

}  // namespace engine

#include <cmath>

namespace engine {

template <class F>
void ForEachCrossedEvent(const std::vector<AnimationEvent>& events, double from, double to, double length, bool loop,
                         F&& fire) {
  if (events.empty() || from == to || !(length > 0)) return;
  const bool forward = to > from;
  // A very short looping clip under a long frame fires its last thousand passes, not millions.
  if (loop && std::fabs(to - from) > 1000 * length) from = forward ? to - 1000 * length : to + 1000 * length;
  if (!loop) {
    if (forward) {
      // An event on the last frame fires when the pass reaches the end.
      for (const auto& e : events)
        if (e.time < length ? (from <= e.time && e.time < to) : (from < length && to >= length)) fire(e);
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (to < it->time && it->time <= from) fire(*it);
    }
    return;
  }
  if (forward) {
    for (double k = std::floor(from / length); k * length < to; k += 1) {
      for (const auto& e : events) {
        double at = k * length + e.time;
        if (from <= at && at < to) fire(e);
      }
    }
  } else {
    for (double k = std::floor(from / length); (k + 1) * length > to; k -= 1) {
      for (auto it = events.rbegin(); it != events.rend(); ++it) {
        double at = k * length + it->time;
        if (to < at && at <= from) fire(*it);
      }
    }
  }
}

}  // namespace engine
