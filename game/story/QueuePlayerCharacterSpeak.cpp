/*
 * Switches on the next line object in a list each time its own object is enabled, then switches
 * itself off, ready for the next activation.
 */
#include "game/story/QueuePlayerCharacterSpeak.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"

namespace game {

void QueuePlayerCharacterSpeak::OnEnable() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  // Inside this class PlayerCharacterSpeak means the list, not the component class. Once Index
  // reaches its size, nothing more is started.
  if (Index < 0 || Index >= static_cast<int>(PlayerCharacterSpeak.size())) return;
  engine::GameObject* line = PlayerCharacterSpeak.at(Index).get();
  if (!line) return;
  line->SetActive(true);
  ++Index;
  gameObject()->SetActive(false);
}

void QueuePlayerCharacterSpeak::DisablePlayerCharacterSpeak() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") != 1) return;
  // Takes the entry before Index, the last one started, so OnEnable must have started one first;
  // at() throws at Index 0.
  if (engine::GameObject* line = PlayerCharacterSpeak.at(Index - 1).get()) line->SetActive(false);
  gameObject()->SetActive(false);
}

KESTREL_COMPONENT(QueuePlayerCharacterSpeak, Behaviour) {
  t.Field("PlayerCharacterSpeak", &QueuePlayerCharacterSpeak::PlayerCharacterSpeak);
  t.Field("Index", &QueuePlayerCharacterSpeak::Index);
  t.Method("DisablePlayerCharacterSpeak", &QueuePlayerCharacterSpeak::DisablePlayerCharacterSpeak);
}

}  // namespace game
