#pragma once
// The player's spoken line; subtitles and voice come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerCharacterSpeak : public engine::Behaviour {
 public:
  static engine::Ref<PlayerCharacterSpeak> Instance;

  // Waited for by whoever ends a level after the line.
  engine::Ref<engine::AudioClip> TextToSpeak_AudioClip;          // the default language
  engine::Ref<engine::AudioClip> Chinese_TextToSpeak_AudioClip;  // "ChineseSimplified", "ChineseTraditional"

  virtual void Tick();
  // Pauses the line being played (only while the player's voice is on).
  virtual void PauseVoiceOver();
  // Goes on with a paused line.
  virtual void ResumeVoiceOver();
};

}  // namespace game
