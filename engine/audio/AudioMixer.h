#pragma once
// The audio mixer: named groups and exposed float parameters (volumes in dB, pitch, filter
// cutoffs) set and read by name. Loaded from "content/<path>.mixer.json":
//   { "groups": ["Master", "Music"], "parameters": { "MusicVol": 0, "SlowPitch": 1 } }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixer* audioMixer() const { return mixer_; }

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
};

class AudioMixer : public Object {
 public:
  AudioMixer() = default;

  // False (and nothing changes) when the mixer exposes no parameter of that name.
  bool SetFloat(const std::string& name, float value);
  // False when the parameter is not exposed; `value` is then left as it was.
  bool GetFloat(const std::string& name, float& value) const;
  // Returns the parameter to its start value; false when not exposed.
  bool ClearFloat(const std::string& name);

  // Content and test set-up.
  void ExposeParameter(const std::string& name, float startValue);
  AudioMixerGroup* AddGroup(const std::string& name);
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }
  // Groups whose name contains `subPath`, in order.
  std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;

 private:
  struct Param {
    float start = 0;
    float value = 0;
  };
  std::map<std::string, Param> params_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
