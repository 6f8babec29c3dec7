#pragma once
// The legacy clip player: named clips (content/<path>.anim.json) played and cross-faded by name.
//
//   { "type": "Animation", "fields": { "clip": { "asset": "anim/SettingOn" },
//       "clips": [ { "asset": "anim/SettingOn" }, { "asset": "anim/SettingOf" } ],
//       "playAutomatically": false } }
//
// As in the original engine: one state per clip, named after the clip; Play stops the other
// states (rewinding them) but does not rewind a state that is already playing; a clip that does
// not loop stops and rewinds when it reaches its end (its start, with a negative speed); a looping
// state's time keeps growing.
// With `playAutomatically` the default clip plays whenever the component is enabled. Advances
// after Update with the scaled frame time while enabled on an active object; events fire as for
// the animator; curves blend by state weight, and properties no playing state drives keep their
// values.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/CurveBinding.h"
#include "engine/scene/Component.h"

namespace engine {

// The original engine's numbers; every state shares one layer here, so both stop every other state.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
// When a queued clip starts: once the others have finished, or at once.
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

class AnimationState {
 public:
  float time = 0;   // seconds into the clip
  float speed = 1;
  float weight = 0;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;  // Default: the component's, then the clip's

  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const;
  float normalizedTime() const;
  void SetNormalizedTime(float t);

 private:
  friend class Animation;
  Ref<AnimationClip> clip_;
  std::string name_;
  float fadeTarget_ = 1;
  float fadeRate_ = 0;  // weight per second; 0 while not fading
  std::vector<int> curveSlots_;
};

class Animation : public Behaviour {
 public:
  Animation();
  ~Animation() override;

  // Editor fields.
  Ref<AnimationClip> clip;  // the default clip
  std::vector<Ref<AnimationClip>> clips;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // False (with a warning) when there is no such clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);  // the default clip
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Plays (or cross-fades to) the clip after what is playing now has finished (CompleteOthers),
  // or at once (PlayNow). Queued clips play in the order they were queued, each once every other
  // clip has finished, so one queued behind a looping clip waits until that is stopped. Play,
  // CrossFade and Stop drop what is queued. At most kMaxQueued wait; later ones are dropped.
  // False (with a warning) when there is no such clip.
  bool PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers);
  bool CrossFadeQueued(const std::string& name, float fadeLength = 0.3f, QueueMode queue = QueueMode::CompleteOthers);
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name);
  bool isPlaying();

  // The state of a clip by name, or null.
  AnimationState* operator[](const std::string& name) { return GetState(name); }
  AnimationState* GetState(const std::string& name);
  AnimationClip* GetClip(const std::string& name);
  int GetClipCount();

  void OnEnable() override;

  // Engine: one update of `dt` scaled seconds.
  void AdvanceAnimation(float dt);

 private:
  void SyncStates();
  bool Loops(const AnimationState& s) const;
  static void StopState(AnimationState& s);

  struct Queued {
    std::string name;
    float fadeLength = 0;  // 0: played, not cross-faded
  };
  static constexpr size_t kMaxQueued = 32;
  bool Enqueue(const std::string& name, float fadeLength, QueueMode queue);
  void StartQueued(const Queued& q);
  void DrainQueue();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Queued> queue_;
  std::vector<std::string> slotKeys_;
  CurveBindings bindings_;
  std::vector<CurveSample> acc_, one_;
  size_t checkedStates_ = 0;  // states whose curves were checked against their bindings
  bool tracked_ = false;
  friend class AnimationSystem;
};

}  // namespace engine
