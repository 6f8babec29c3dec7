/*
 * Plays the next grenade clip in turn when asked, provided speech is on, the language is English
 * and the current PlayerCharacterSpeak is silent.
 */
#include "game/story/PlayerSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game {

engine::Ref<PlayerSound> PlayerSound::Instance;

KESTREL_STATICS(PlayerSound) { PlayerSound::Instance = nullptr; }

// The component that started last is the one reached through Instance.
void PlayerSound::Start() { Instance = this; }

void PlayerSound::GrenadePlayerSpeak() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  if (engine::PlayerPrefs::GetString("Language") != "English") return;
  if (PlayerCharacterSpeak* current = PlayerCharacterSpeak::Instance.get()) {
    if (engine::AudioSource* voice = current->Voice(); voice && voice->isPlaying()) return;
  }
  // Wrapping is checked before use: with three clips the counter goes 0, 1, 2, and at 3 returns to
  // 0. The list needs at least one clip, since at(0) throws on an empty one.
  if (counter >= static_cast<int>(GrenadeThrowingClips.size())) counter = 0;
  engine::AudioSource& source = *audioSource;
  source.clip = GrenadeThrowingClips.at(counter);
  source.Play();
  ++counter;
}

KESTREL_COMPONENT(PlayerSound, Behaviour) {
  t.Field("GrenadeThrowingClips", &PlayerSound::GrenadeThrowingClips);
  t.Field("audioSource", &PlayerSound::audioSource);
  t.Field("counter", &PlayerSound::counter);
  t.Method("GrenadePlayerSpeak", &PlayerSound::GrenadePlayerSpeak);
}

}  // namespace game
