#pragma once
// A timeline is content: content/timelines/NAME.timeline.json, named by a director's field
// "playableAsset": { "asset": "timelines/NAME" }. The format (every key checked, times in seconds):
//
//   { "duration": 6.5,
//     "tracks": [                                   output track index = position in this list
//       { "type": "activation", "name": "Actors", "muted": false,
//         "clips": [ { "start": 0, "end": 2.5 } ] },          bound object active inside a clip
//       { "type": "animation", "clips": [ { "start": 1, "end": 3, "state": "Run" } ] },
//       { "type": "audio", "clips": [ { "start": 0, "end": 1.2, "clip": "audio/voice1" } ] },
//       { "type": "signal", "markers": [ { "time": 2.5, "method": "EnableObj", "arg": 3 } ] } ] }
//
// "name" and "muted" are optional on every track; "arg" (int, float, string or bool) is optional.
// Clips lie inside [0, duration] with start <= end; markers inside [0, duration].
// Muting a track here changes the asset, shared by every director playing it; a director sees
// the change once its graph is rebuilt (PlayableDirector::RebuildGraph, or Stop and Play).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "engine/scene/Value.h"

namespace engine {

enum class TrackType { Activation, Animation, Audio, Signal };

struct TimelineClip {
  double start = 0;
  double end = 0;
  std::string state;    // animation: the animator state (or legacy clip) played at the start
  Ref<AudioClip> audio; // audio: the clip played at the start
};

struct SignalMarker {
  double time = 0;
  std::string method;
  Value arg;
};

class TrackAsset {
 public:
  TrackType type = TrackType::Signal;
  std::string name;
  bool muted = false;
  std::vector<TimelineClip> clips;     // in content order
  std::vector<SignalMarker> markers;   // signal tracks
};

class TimelineAsset : public Object {
 public:
  double duration = 0;
  std::vector<TrackAsset> tracks;

  int outputTrackCount() const { return static_cast<int>(tracks.size()); }
  // The track at `index`, or null when there is none.
  TrackAsset* GetOutputTrack(int index);
};

// Reads a timeline document; throws ContentError naming `file` and the JSON path.
std::unique_ptr<TimelineAsset> ReadTimeline(const nlohmann::json& j, const std::string& file);

}  // namespace engine
