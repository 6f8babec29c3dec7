/*
 * Holds a mixer's groups and its named parameters. A parameter must be exposed before it can be
 * set or read; unknown names are refused, not created. Its start value is kept beside the current
 * one, which is what lets ClearFloat undo SetFloat.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  value = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value = it->second.start;
  return true;
}

// Exposing a name again overwrites both values, so an earlier SetFloat is lost.
void AudioMixer::ExposeParameter(const std::string& name, float startValue) { params_[name] = Param{startValue, startValue}; }

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name) {
  auto g = std::make_unique<AudioMixerGroup>();
  g->SetName(name);
  g->mixer_ = this;
  // The group lives on the heap, so the returned pointer stays valid when the vector grows.
  groups_.push_back(std::move(g));
  return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (const auto& g : groups_)
    if (g->GetName().find(subPath) != std::string::npos) out.push_back(g.get());
  return out;
}

}  // namespace engine
