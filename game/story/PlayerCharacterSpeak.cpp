#include "game/story/PlayerCharacterSpeak.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PlayerCharacterSpeak> PlayerCharacterSpeak::Instance;

KESTREL_STATICS(PlayerCharacterSpeak) {
  PlayerCharacterSpeak::Instance = nullptr;
}

void PlayerCharacterSpeak::Tick() {}

KESTREL_COMPONENT(PlayerCharacterSpeak, Behaviour) {
}

}  // namespace game
