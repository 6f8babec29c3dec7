#include "game/player/HealthPickup.h"

#include "engine/scene/Reflection.h"

namespace game {

void HealthPickup::Init() {}

KESTREL_COMPONENT(HealthPickup, Behaviour) {
}

}  // namespace game
