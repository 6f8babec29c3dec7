#include "game/player/SmoothMouseLook.h"

#include "engine/scene/Reflection.h"

namespace game {

void SmoothMouseLook::Init() {}
void SmoothMouseLook::Tick() {}

KESTREL_COMPONENT(SmoothMouseLook, Behaviour) {
}

}  // namespace game
