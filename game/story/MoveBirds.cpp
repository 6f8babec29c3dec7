#include "game/story/MoveBirds.h"

#include "engine/scene/Reflection.h"

namespace game {

void MoveBirds::Tick() {}

KESTREL_COMPONENT(MoveBirds, Behaviour) {
}

}  // namespace game
