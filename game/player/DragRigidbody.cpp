#include "game/player/DragRigidbody.h"

#include "engine/scene/Reflection.h"

namespace game {

void DragRigidbody::Init() {}

KESTREL_COMPONENT(DragRigidbody, Behaviour) {
}

}  // namespace game
