#include "game/weapons/PlayerWeapons.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PlayerWeapons> PlayerWeapons::Instance;

KESTREL_STATICS(PlayerWeapons) {
  PlayerWeapons::Instance = nullptr;
}

void PlayerWeapons::Init() {}
void PlayerWeapons::Tick() {}
void PlayerWeapons::LateTick() {}

KESTREL_COMPONENT(PlayerWeapons, Behaviour) {
}

}  // namespace game
