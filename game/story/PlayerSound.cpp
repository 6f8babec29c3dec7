#include "game/story/PlayerSound.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PlayerSound> PlayerSound::Instance;

KESTREL_STATICS(PlayerSound) { PlayerSound::Instance = nullptr; }

void PlayerSound::Awake() { Instance = this; }

void PlayerSound::GrenadePlayerSpeak() {}

KESTREL_COMPONENT(PlayerSound, Behaviour) {
  t.Method("GrenadePlayerSpeak", &PlayerSound::GrenadePlayerSpeak);
}

}  // namespace game
