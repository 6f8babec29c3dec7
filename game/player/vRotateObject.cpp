#include "game/player/vRotateObject.h"

#include "engine/scene/Reflection.h"

namespace game {

void vRotateObject::Tick() {}

KESTREL_COMPONENT(vRotateObject, Behaviour) {
}

}  // namespace game
