/*
 * Keeps the list of sounding sources of a world and a log of what they played. Sources add
 * themselves through Track; after each update they are advanced to the same clock reading, then
 * the silent, paused or invalid ones are dropped.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace engine {

AudioSystem* AudioSystem::Get() {
  World* w = World::Current();
  return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Track(AudioSource* source) {
  // Keeps a source listed once, or it would be visited twice. A stale entry with the same address
  // does not count.
  for (const auto& r : active_)
    if (r.raw() == source && r.valid()) return;
  active_.emplace_back(source);
}

void AudioSystem::AfterUpdate() {
  const double now = AudioSettings::dspTime;
  // Index loop: a source may start another source while it is advanced.
  for (size_t i = 0; i < active_.size(); ++i) {
    if (AudioSource* s = active_[i].get()) s->AdvanceAudio(now);
  }
  // Runs after advancing, so a clip that has just ended leaves in the same frame.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const Ref<AudioSource>& r) { return !r.valid() || !r->isPlaying(); }),
                active_.end());
}

void AudioSystem::Heard(HeardSound sound) {
  heard_.push_back(std::move(sound));
  while (heard_.size() > kMaxLog) heard_.pop_front();
}

int AudioSystem::HeardCount(const std::string& clipName) const {
  return static_cast<int>(std::count_if(heard_.begin(), heard_.end(),
                                        [&](const HeardSound& h) { return h.clip == clipName; }));
}

}  // namespace engine
