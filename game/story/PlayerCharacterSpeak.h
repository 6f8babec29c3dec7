#pragma once
// The player's spoken line; subtitles and voice come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class PlayerCharacterSpeak : public engine::Behaviour {
 public:
  static engine::Ref<PlayerCharacterSpeak> Instance;

  virtual void Tick();
  // Pauses the line being played (only while the player's voice is on).
  virtual void PauseVoiceOver();
};

}  // namespace game
