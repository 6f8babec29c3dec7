#pragma once
// The audio service of a world: advances every playing source on the audio clock once per frame
// (after Update) and keeps a log of recent plays from every source, so tests and the runner can
// tell what was heard without a sound device.
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

struct HeardSound {
  std::string source;     // name of the source's object
  std::string clip;
  float volume = 1;
  PlayKind kind = PlayKind::Play;
  double dspTime = 0;
  Vector3 position{0, 0, 0};  // the source's world position when it was asked to play
};

class AudioSystem : public System {
 public:
  // The current world's audio system, or null without a world.
  static AudioSystem* Get();

  SystemPhase phase() const override { return SystemPhase::Rendering; }
  void AfterUpdate() override;

  // A source that started something; it is advanced until it falls silent.
  void Track(AudioSource* source);
  void Heard(HeardSound sound);

  static constexpr size_t kMaxLog = 256;
  const std::deque<HeardSound>& heard() const { return heard_; }
  int HeardCount(const std::string& clipName) const;
  void ClearHeard() { heard_.clear(); }

 private:
  std::vector<Ref<AudioSource>> active_;
  std::deque<HeardSound> heard_;
};

}  // namespace engine
