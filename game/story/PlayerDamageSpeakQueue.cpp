/*
 * Plays one entry of a list each time its object is switched on, then switches the object off so
 * the next activation brings the next entry. It asks the current PlayerCharacterSpeak for its
 * voice first and gives way if that is playing.
 */
#include "game/story/PlayerDamageSpeakQueue.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game {

void PlayerDamageSpeakQueue::OnEnable() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  // Past the last entry nothing more is played; the list does not wrap.
  if (Index < 0 || Index >= static_cast<int>(PlayerDamageSpeak.size())) return;
  engine::GameObject* line = PlayerDamageSpeak.at(Index).get();
  if (!line || engine::PlayerPrefs::GetString("Language") != "English") return;
  PlayerCharacterSpeak* current = PlayerCharacterSpeak::Instance.get();
  engine::AudioSource* voice = current ? current->Voice() : nullptr;
  if (!current || !voice || !voice->isPlaying()) {
    line->SetActive(true);
    // Index moves only when the entry was used, so one that met a playing voice is offered again.
    ++Index;
  }
  gameObject()->SetActive(false);
}

void PlayerDamageSpeakQueue::DisablePlayerCharacterSpeak() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  // Index already points at the next entry, hence the - 1. At least one entry must have been
  // played: at Index 0, at() throws.
  if (engine::GameObject* line = PlayerDamageSpeak.at(Index - 1).get()) line->SetActive(false);
  gameObject()->SetActive(false);
}

KESTREL_COMPONENT(PlayerDamageSpeakQueue, Behaviour) {
  t.Field("PlayerDamageSpeak", &PlayerDamageSpeakQueue::PlayerDamageSpeak);
  t.Field("Index", &PlayerDamageSpeakQueue::Index);
  t.Method("DisablePlayerCharacterSpeak", &PlayerDamageSpeakQueue::DisablePlayerCharacterSpeak);
}

}  // namespace game
