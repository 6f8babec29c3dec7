#pragma once
// The player's grenade-throw lines, played in rotation.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlayerSound : public engine::Behaviour {
 public:
  static engine::Ref<PlayerSound> Instance;

  std::vector<engine::Ref<engine::AudioClip>> GrenadeThrowingClips;
  engine::Ref<engine::AudioSource> audioSource;
  int counter = 0;  // the next clip

  void Start() override;
  // English only, and never over the current line's voice. Virtual so tests can see the line asked for.
  virtual void GrenadePlayerSpeak();
};

}  // namespace game
