#pragma once
// The timeline player: plays a TimelineAsset (TimelineAsset.h) on the scene objects bound to its
// tracks, stepped right after the animators each frame (frame step 6).
//
// - Graph: Play on a stopped director builds the graph from the asset's track mutes; a muted
//   track does nothing. Changing a mute takes effect only when the graph is rebuilt
//   (RebuildGraph keeps the time and the play state; Stop drops the graph).
// - Time: each step moves the time on by the frame time of `timeUpdateMode`; whatever lies in
//   (old time, new time] happens once, in time order (ties in track order): signals, animation
//   and audio clip starts. Right after Play from stopped, and at the start of each loop pass,
//   the start time itself is included. Writing `time` jumps: nothing in between happens (writing
//   the time it stands at changes nothing, so a restart to 0 still includes 0).
//   A frame crossing several loop passes runs each pass (at most kMaxPassesPerStep).
// - Activation tracks: after each step the bound object is active exactly while the time lies
//   inside one of the track's clips ([start, end), and at the timeline's end its last instant).
// - Wrap (`extrapolationMode`): Hold stays at the end, playing; Loop wraps to 0; None stops at
//   the end (the `stopped` event) and goes back to `initialTime`.
// - Signals call the method by name, with the marker's argument, on every component of the
//   track's bound object (the director's own object when unbound) that has it, each call
//   guarded; a signal nobody receives is an error line.
// - Events: `played` when Play starts or resumes playback, `stopped` when playback stops (Stop,
//   the end in wrap mode None, or the director switched off while playing). Both are lists of
//   persistent calls in content (as a button's onClick) plus listeners added in code.
// - Play on awake: the director plays each time it is enabled; switched off it stops.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
// Any other number counts as game time.
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2 };

class PlayableDirector : public Behaviour {
 public:
  using DirectorEvent = UIEvent<PlayableDirector*>;
  static constexpr int kMaxPassesPerStep = 1000;

  // Editor fields.
  Ref<TimelineAsset> playableAsset;
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  double initialTime = 0;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  std::vector<Ref<GameObject>> bindings;  // by output track index
  DirectorEvent played;
  DirectorEvent stopped;

  void Play();
  void Stop();
  void Pause();
  void Resume();
  // Rebuilds the graph from the asset's current mutes; a stopped director gets none.
  void RebuildGraph();
  // Applies the activation tracks at the current time (nothing else happens).
  void Evaluate();

  double time() const { return time_; }
  void SetTime(double seconds);
  double duration() const;
  PlayState state() const { return state_; }
  bool graphBuilt() const { return built_; }

  // The asset's track at `index` (null without an asset or such a track).
  TrackAsset* GetOutputTrack(int index);
  GameObject* GetGenericBinding(int trackIndex) const;
  void SetGenericBinding(int trackIndex, GameObject* object);

  void OnEnable() override;
  void OnDisable() override;

  // Engine: one step of the frame time of `timeUpdateMode`.
  void AdvanceTimeline(float dt);

 private:
  struct Happening {
    double time;
    int track;
    size_t item;
  };
  void Build();
  double StartTime() const;  // initialTime, inside the timeline
  bool TrackLive(int track) const;
  // Runs what lies in the window; false when a call took over the director (it was stopped,
  // paused, jumped, rebuilt or destroyed), which ends the step.
  bool RunWindow(double from, double to, bool includeFrom);
  void Happen(const Happening& h);
  void ApplyActivation(double at);
  GameObject* Bound(int track) const;
  void StopPlayback(bool fireEvent);

  PlayState state_ = PlayState::Paused;
  bool built_ = false;
  bool includeStart_ = false;
  double time_ = 0;
  std::vector<bool> graphMuted_;  // per track, as the graph was built
  unsigned generation_ = 0;       // bumped by every change a call may make from inside a step
  bool tracked_ = false;
  friend class TimelineSystem;
};

}  // namespace engine
