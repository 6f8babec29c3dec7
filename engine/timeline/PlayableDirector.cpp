/*
 * Plays a timeline by moving a clock and firing what the clock passes over. AdvanceTimeline turns
 * a time step into one or more windows; RunWindow collects the signal markers and clip starts
 * inside a window and fires them in time order, while activation tracks are instead evaluated as a
 * state at the time reached. Handlers may stop, seek or destroy the director in the middle of a
 * step, so state changes bump generation_, and a step that sees it changed gives up without
 * overwriting the new state. Play and Resume hand the director to TimelineSystem.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/timeline/TimelineSystem.h"

namespace engine {

KESTREL_COMPONENT(PlayableDirector, Behaviour) {
  t.Field("playableAsset", &PlayableDirector::playableAsset);
  t.Field("playOnAwake", &PlayableDirector::playOnAwake);
  t.Field("extrapolationMode", &PlayableDirector::extrapolationMode);
  t.Field("initialTime", &PlayableDirector::initialTime);
  t.Field("timeUpdateMode", &PlayableDirector::timeUpdateMode);
  t.Field("bindings", &PlayableDirector::bindings);
  t.Field("played", &PlayableDirector::played);
  t.Field("stopped", &PlayableDirector::stopped);
  t.Method("Play", &PlayableDirector::Play);
  t.Method("Stop", &PlayableDirector::Stop);
  t.Method("Pause", &PlayableDirector::Pause);
  t.Method("Resume", &PlayableDirector::Resume);
  t.Method("RebuildGraph", &PlayableDirector::RebuildGraph);
  t.Method("Evaluate", &PlayableDirector::Evaluate);
}

double PlayableDirector::StartTime() const { return std::clamp(initialTime, 0.0, duration()); }

double PlayableDirector::duration() const {
  const TimelineAsset* a = playableAsset.get();
  return a ? a->duration : 0;
}

TrackAsset* PlayableDirector::GetOutputTrack(int index) {
  TimelineAsset* a = playableAsset.get();
  return a ? a->GetOutputTrack(index) : nullptr;
}

GameObject* PlayableDirector::GetGenericBinding(int trackIndex) const { return Bound(trackIndex); }

void PlayableDirector::SetGenericBinding(int trackIndex, GameObject* object) {
  if (trackIndex < 0) return;
  // Tracks skipped by the growth stay unbound: setting track 3 on an empty list makes four
  // entries, the first three null.
  if (static_cast<size_t>(trackIndex) >= bindings.size()) bindings.resize(static_cast<size_t>(trackIndex) + 1);
  bindings[static_cast<size_t>(trackIndex)] = object;
}

GameObject* PlayableDirector::Bound(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= bindings.size()) return nullptr;
  return bindings[static_cast<size_t>(track)].get();
}

// Copies the mute flags, so muting a track in the asset during playback has no effect until
// RebuildGraph copies them again.
void PlayableDirector::Build() {
  const TimelineAsset& a = *playableAsset;
  graphMuted_.assign(a.tracks.size(), false);
  for (size_t i = 0; i < a.tracks.size(); ++i) graphMuted_[i] = a.tracks[i].muted;
  built_ = true;
}

bool PlayableDirector::TrackLive(int track) const {
  const TimelineAsset* a = playableAsset.get();
  if (!a || track < 0 || static_cast<size_t>(track) >= a->tracks.size()) return false;
  // A track added to the asset after the build has no copied flag and counts as not live.
  if (built_) return static_cast<size_t>(track) < graphMuted_.size() && !graphMuted_[static_cast<size_t>(track)];
  return !a->tracks[static_cast<size_t>(track)].muted;
}

// Does nothing while already playing. A paused director continues from its current time, whereas
// an unbuilt one begins at StartTime with events on that very instant included. The played event
// fires in both cases.
void PlayableDirector::Play() {
  if (!playableAsset) return;
  if (built_ && state_ == PlayState::Playing) return;
  if (!built_) {
    Build();
    time_ = StartTime();
    includeStart_ = true;
  }
  state_ = PlayState::Playing;
  ++generation_;
  TimelineSystem::Get()->Track(this);
  played.Invoke(this, "played", this);
}

// The event comes last, so listeners find the director already reset and may call Play again.
void PlayableDirector::StopPlayback(bool fireEvent) {
  built_ = false;
  state_ = PlayState::Paused;
  includeStart_ = false;
  graphMuted_.clear();
  time_ = StartTime();
  ++generation_;
  if (fireEvent) stopped.Invoke(this, "stopped", this);
}

void PlayableDirector::Stop() {
  if (built_) StopPlayback(true);
}

void PlayableDirector::Pause() {
  if (!built_ || state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  ++generation_;
}

void PlayableDirector::Resume() {
  if (!built_ || state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  ++generation_;
  TimelineSystem::Get()->Track(this);
}

void PlayableDirector::RebuildGraph() {
  if (!built_ || !playableAsset) return;
  Build();
  ++generation_;
}

// The new generation also ends a step in progress, so a handler that seeks keeps its time instead
// of having it overwritten.
void PlayableDirector::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  const double to = std::clamp(seconds, 0.0, std::max(0.0, duration()));
  // Writing the time the director stands at is no jump: a restart (play, then time 0) still
  // plays what lies on its first instant.
  if (to != time_) includeStart_ = false;
  time_ = to;
  ++generation_;
}

void PlayableDirector::Evaluate() {
  if (playableAsset) ApplyActivation(time_);
}

void PlayableDirector::OnEnable() {
  if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
  if (built_) StopPlayback(true);
}

void PlayableDirector::Happen(const Happening& h) {
  const TrackAsset& track = playableAsset->tracks[static_cast<size_t>(h.track)];
  GameObject* bound = Bound(h.track);
  switch (track.type) {
    case TrackType::Signal: {
      // Without a binding the signal goes to the director's own object; animation and audio tracks
      // do nothing when unbound.
      GameObject* receiver = bound ? bound : gameObject();
      const SignalMarker& m = track.markers[h.item];
      receiver->SendMessage(m.method, m.arg, true);
      break;
    }
    case TrackType::Animation: {
      if (!bound) break;
      const std::string& state = track.clips[h.item].state;
      if (auto* animator = bound->GetComponent<Animator>()) animator->Play(state);
      else if (auto* legacy = bound->GetComponent<Animation>()) legacy->Play(state);
      break;
    }
    case TrackType::Audio: {
      if (!bound) break;
      if (auto* source = bound->GetComponent<AudioSource>()) {
        source->clip = track.clips[h.item].audio;
        source->Play();
      }
      break;
    }
    case TrackType::Activation: break;
  }
}

// Returns false when a handler changed or destroyed the director; the caller must then return
// without touching members.
bool PlayableDirector::RunWindow(double from, double to, bool includeFrom) {
  const TimelineAsset& a = *playableAsset;
  // The window excludes its start and includes its end, so a marker at 0.5 fires in the step from
  // 0 to 0.5 and not again in the step from 0.5 to 1. includeFrom covers the first instant of a
  // run or loop pass.
  auto inside = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
  std::vector<Happening> due;
  for (size_t ti = 0; ti < a.tracks.size(); ++ti) {
    const int track = static_cast<int>(ti);
    if (!TrackLive(track)) continue;
    const TrackAsset& t = a.tracks[ti];
    if (t.type == TrackType::Signal) {
      for (size_t i = 0; i < t.markers.size(); ++i)
        if (inside(t.markers[i].time)) due.push_back({t.markers[i].time, track, i});
    } else if (t.type != TrackType::Activation) {
      for (size_t i = 0; i < t.clips.size(); ++i)
        if (inside(t.clips[i].start)) due.push_back({t.clips[i].start, track, i});
    }
  }
  // Events are gathered before firing, and stability keeps those at equal times in track order.
  std::stable_sort(due.begin(), due.end(), [](const Happening& x, const Happening& y) { return x.time < y.time; });
  const Ref<PlayableDirector> self(this);
  const unsigned generation = generation_;
  for (const Happening& h : due) {
    // Handlers read the event's own time, not the end of the step.
    time_ = h.time;
    Happen(h);
    if (!self || generation_ != generation || !playableAsset) return false;
  }
  return true;
}

void PlayableDirector::ApplyActivation(double at) {
  const Ref<PlayableDirector> self(this);
  const TimelineAsset* a = playableAsset.get();
  if (!a) return;
  const double end = a->duration;
  for (size_t ti = 0; ti < a->tracks.size(); ++ti) {
    const TrackAsset& t = a->tracks[ti];
    if (t.type != TrackType::Activation || !TrackLive(static_cast<int>(ti))) continue;
    GameObject* go = Bound(static_cast<int>(ti));
    if (!go) continue;
    bool active = false;
    for (const TimelineClip& c : t.clips)
      active = active || (c.start <= at && (at < c.end || (at >= end && c.end >= end)));
    if (go->activeSelf() != active) go->SetActive(active);
    // SetActive can run code that destroys the director or swaps the asset, after which a and t
    // must not be used.
    if (!self || playableAsset.get() != a) return;
  }
}

void PlayableDirector::AdvanceTimeline(float dt) {
  if (!built_ || state_ != PlayState::Playing || !playableAsset) return;
  const Ref<PlayableDirector> self(this);
  const double dur = duration();
  double from = time_;
  double to = from + std::max(0.0f, dt);
  if (extrapolationMode == DirectorWrapMode::Loop && dur > 0) {
    int passes = 0;
    // With duration 2, time 1.5 and a step of 1, the first pass fires up to 2, then 0.5 is left to
    // play from 0, start included.
    while (to >= dur && passes < kMaxPassesPerStep) {
      if (!RunWindow(from, dur, includeStart_)) return;
      includeStart_ = true;
      from = 0;
      to -= dur;
      ++passes;
    }
    // Passes beyond the limit are skipped without firing; the remainder keeps the position in the
    // loop right.
    if (to >= dur) to = std::fmod(to, dur);
  } else if (to >= dur) {
    if (!RunWindow(from, dur, includeStart_)) return;
    includeStart_ = false;
    time_ = dur;
    ApplyActivation(dur);
    // In other modes the director stays playing at the end, where later windows are empty because
    // the start is excluded. The self test comes first, since activation may have destroyed it.
    if (self && extrapolationMode == DirectorWrapMode::None && built_) StopPlayback(true);
    return;
  }
  if (!RunWindow(from, to, includeStart_)) return;
  includeStart_ = false;
  time_ = to;
  ApplyActivation(to);
}

}  // namespace engine
