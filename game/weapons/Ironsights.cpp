#include "game/weapons/Ironsights.h"

#include "engine/scene/Reflection.h"

namespace game {

void Ironsights::Init() {}
void Ironsights::Tick() {}

KESTREL_COMPONENT(Ironsights, Behaviour) {
}

}  // namespace game
