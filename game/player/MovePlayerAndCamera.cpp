#include "game/player/MovePlayerAndCamera.h"

#include "engine/scene/Reflection.h"

namespace game {

void MovePlayerAndCamera::Init() {}
void MovePlayerAndCamera::Tick() {}

KESTREL_COMPONENT(MovePlayerAndCamera, Behaviour) {
}

}  // namespace game
