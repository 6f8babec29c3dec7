#include "game/story/CameraBillboard.h"

#include "engine/scene/Reflection.h"

namespace game {

void CameraBillboard::Init() {}
void CameraBillboard::Tick() {}

KESTREL_COMPONENT(CameraBillboard, Behaviour) {
}

}  // namespace game
