#pragma once
// One spoken player line with its subtitle. Only one line is current at a time (`Instance`,
// never cleared); the scene's dispatcher ticks it last in the frame. Lines start on a trigger,
// on their own first frame, or when level scripts switch their object on; bullet time, the pause
// menu and the gun's interior camera pause and resume the current one from outside.
// The dispatcher and pause calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class Collider;
class Text;
}  // namespace engine

namespace game {

class PlayerCharacterSpeak : public engine::Behaviour {
 public:
  static engine::Ref<PlayerCharacterSpeak> Instance;

  engine::Ref<engine::Text> CharacterTextToSpeak;  // the subtitle label; carries a Localize
  std::string TextToShow;                          // the subtitle's key
  engine::Ref<engine::AudioClip> TextToSpeak_AudioClip;          // English
  engine::Ref<engine::AudioClip> Chinese_TextToSpeak_AudioClip;  // "ChineseSimplified", "ChineseTraditional"
  float TextVisibleOnScreenTime = 2;  // becomes the voice's length once the line is current
  bool OnStart_TextToSpeak = false;   // starts on its own first frame instead of on a trigger
  float DelayOnStart_TextToSpeak = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> ActiveNextVoiceOver;  // the next line of a chain
  bool OnlyOnce = true;
  bool OnlyOnceSpeak = true;  // may still speak
  bool fadingIn = false;      // running: subtitle shown, time counting
  float fadeTime = 0;
  bool RunningCharacterVoice = false;
  bool ImportantDontOverwrite = false;  // turns the next newcomer away, once
  bool EveryThinkIsFine = true;         // false once turned away: never becomes current
  bool voiceOverPaused = false;         // paused because the HUD was hidden

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  virtual void Tick();
  virtual void PauseVoiceOver();
  virtual void ResumeVoiceOver();
  // Stops the line; a chained next line may still follow.
  void DeactiveThisCharacterSpeak();
  // Stops the line and its chain (cutscenes).
  virtual void DeactiverThisCharacterSpeak_For_Timeline();
  void TextActive_FadeIn_True();
  void ActiveNextVoiceOverFunc();

  // The voice this line plays through: the source taken on its first frame, else its own.
  engine::AudioSource* Voice() const;

 private:
  void BecomeCurrent(bool fromTrigger);
  void HideSubtitleAtOnce();
};

}  // namespace game
