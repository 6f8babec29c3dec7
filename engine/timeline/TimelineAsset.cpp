// Reads timelines from content/timelines/NAME.timeline.json; the format is written out in TimelineAsset.h.
#include "engine/timeline/TimelineAsset.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/anim/AnimJson.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

// The pointer leads into `tracks`, so adding or removing tracks can leave it dangling.
TrackAsset* TimelineAsset::GetOutputTrack(int index) {
  if (index < 0 || index >= outputTrackCount()) return nullptr;
  return &tracks[static_cast<size_t>(index)];
}

namespace {

using animjson::Join;
using animjson::Reader;
using Json = nlohmann::json;

// Names one list element for error paths: Index("clips", 2) gives "clips[2]".
std::string Index(const char* key, size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

// A time in [0, limit].
double Seconds(const Reader& r, const char* key, double limit) {
  const Json& v = r.At(key);
  // NaN has to be caught here, since it would pass both comparisons of the range check below. Fail
  // throws, so the reads after it can rely on a finite number.
  if (!v.is_number() || !std::isfinite(v.get<double>())) r.Fail(key, "expected a time in seconds");
  const double t = v.get<double>();
  // Both ends are allowed: with a duration of 6.5, a time of 6.5 passes and 6.6 fails.
  if (t < 0 || t > limit) r.Fail(key, "the time lies outside the timeline (0 to its duration)");
  return t;
}

// The JSON spelling picks the type of the argument: 3 becomes an int, 3.0 a float. Without "arg"
// the marker carries a default Value.
Value ReadArg(const Reader& r) {
  if (!r.Has("arg")) return {};
  const Json& v = r.At("arg");
  if (v.is_boolean()) return Value(v.get<bool>());
  // Tested before is_number, which is true for integers as well and would turn them into floats.
  if (v.is_number_integer()) {
    // Read wider than an int so that 3000000000 is refused by the range check instead of being
    // narrowed to another number.
    const long long i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) r.Fail("arg", "the number is out of range for an int");
    return Value(static_cast<int>(i));
  }
  if (v.is_number()) return Value(v.get<float>());
  if (v.is_string()) return Value(v.get<std::string>());
  // Arrays and objects end up here. No return follows because Fail throws.
  r.Fail("arg", "an argument is an int, float, string or bool");
}

TimelineClip ReadClip(TrackType type, const Json& j, const std::string& file, const std::string& path, double duration) {
  Reader r(j, file, path);
  TimelineClip c;
  // The accepted keys depend on the track type, so they are checked before anything is read from
  // the clip.
  switch (type) {
    case TrackType::Activation: r.Keys({"start", "end"}); break;
    case TrackType::Animation: r.Keys({"start", "end", "state"}); break;
    default: r.Keys({"start", "end", "clip"}); break;
  }
  c.start = Seconds(r, "start", duration);
  c.end = Seconds(r, "end", duration);
  // Equal times pass, so a clip from 2 to 2 is valid and has no length; 2 to 1.9 fails.
  if (c.end < c.start) r.Fail("end", "a clip ends before it starts");
  if (type == TrackType::Animation) {
    c.state = r.String("state");
    if (c.state.empty()) r.Fail("state", "expected a state name");
  } else if (type == TrackType::Audio) {
    const std::string clipPath = r.String("clip");
    std::string error;
    // The sound is loaded together with the timeline, so a missing one fails the whole document
    // here and not during playback. The cast gives null both when nothing was loaded and when the
    // object is no AudioClip.
    c.audio = dynamic_cast<AudioClip*>(Assets::Load(clipPath, typeid(AudioClip), error));
    if (!c.audio) r.Fail("clip", error);
  }
  return c;
}

// The type is read first because it decides which keys and which list are allowed. Signal tracks
// fill only `markers`, the others only `clips`.
TrackAsset ReadTrack(const Json& j, const std::string& file, const std::string& path, double duration) {
  Reader r(j, file, path);
  TrackAsset t;
  const std::string type = r.String("type");
  if (type == "activation") t.type = TrackType::Activation;
  else if (type == "animation") t.type = TrackType::Animation;
  else if (type == "audio") t.type = TrackType::Audio;
  else if (type == "signal") t.type = TrackType::Signal;
  else r.Fail("type", "expected \"activation\", \"animation\", \"audio\" or \"signal\"");
  if (t.type == TrackType::Signal) r.Keys({"type", "name", "muted", "markers"});
  else r.Keys({"type", "name", "muted", "clips"});
  t.name = r.String("name", "");
  t.muted = r.Bool("muted", false);
  if (t.type == TrackType::Signal) {
    // A track without its list is valid and stays empty; it still takes up an output index.
    if (!r.Has("markers")) return t;
    const Json& markers = r.Array("markers");
    for (size_t i = 0; i < markers.size(); ++i) {
      Reader m(markers[i], file, Join(path, Index("markers", i)));
      m.Keys({"time", "method", "arg"});
      SignalMarker marker;
      marker.time = Seconds(m, "time", duration);
      marker.method = m.String("method");
      if (marker.method.empty()) m.Fail("method", "expected a method name");
      marker.arg = ReadArg(m);
      t.markers.push_back(std::move(marker));
    }
    return t;
  }
  if (!r.Has("clips")) return t;
  const Json& clips = r.Array("clips");
  for (size_t i = 0; i < clips.size(); ++i)
    t.clips.push_back(ReadClip(t.type, clips[i], file, Join(path, Index("clips", i)), duration));
  return t;
}

}  // namespace

// The duration is read before the tracks because each clip and marker time is checked against it.
// If a track throws, the unique_ptr frees the half-read asset.
std::unique_ptr<TimelineAsset> ReadTimeline(const Json& j, const std::string& file) {
  Reader top(j, file, "");
  top.Keys({"duration", "tracks"});
  auto asset = std::make_unique<TimelineAsset>();
  const Json& d = top.At("duration");
  if (!d.is_number() || !std::isfinite(d.get<double>()) || d.get<double>() < 0)
    top.Fail("duration", "expected a duration in seconds (0 or more)");
  asset->duration = d.get<double>();
  if (top.Has("tracks")) {
    const Json& tracks = top.Array("tracks");
    for (size_t i = 0; i < tracks.size(); ++i)
      asset->tracks.push_back(ReadTrack(tracks[i], file, Index("tracks", i), asset->duration));
  }
  return asset;
}

namespace {
// The constant exists for its initialiser, which registers the loader and the file extension
// during static initialisation.
const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(TimelineAsset), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".timeline.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no timeline " + file.string();
      return nullptr;
    }
    // Loader callers get failures as null plus a message, so exceptions from reading or checking
    // the file are turned into `error` here.
    try {
      auto asset = ReadTimeline(animjson::ReadFile(file), file.string());
      // The asset is named by the last part of its path: "timelines/Intro" becomes "Intro".
      asset->SetName(std::filesystem::path(path).filename().string());
      // Ownership passes to the caller of the loader with the raw pointer.
      return asset.release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(TimelineAsset), {".timeline.json"});
  return true;
}();
}  // namespace

}  // namespace engine
