#include "game/story/PlayerCharacterSpeak.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PlayerCharacterSpeak> PlayerCharacterSpeak::Instance;

KESTREL_STATICS(PlayerCharacterSpeak) {
  PlayerCharacterSpeak::Instance = nullptr;
}

void PlayerCharacterSpeak::Tick() {}

void PlayerCharacterSpeak::PauseVoiceOver() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  if (auto* voice = GetComponent<engine::AudioSource>()) voice->Pause();
}

void PlayerCharacterSpeak::ResumeVoiceOver() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  if (auto* voice = GetComponent<engine::AudioSource>()) voice->UnPause();
}

KESTREL_COMPONENT(PlayerCharacterSpeak, Behaviour) {
  t.Field("TextToSpeak_AudioClip", &PlayerCharacterSpeak::TextToSpeak_AudioClip);
  t.Field("Chinese_TextToSpeak_AudioClip", &PlayerCharacterSpeak::Chinese_TextToSpeak_AudioClip);
  t.Method("PauseVoiceOver", &PlayerCharacterSpeak::PauseVoiceOver);
  t.Method("ResumeVoiceOver", &PlayerCharacterSpeak::ResumeVoiceOver);
}

}  // namespace game
