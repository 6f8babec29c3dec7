#include "game/story/ScareBirds.h"

#include "engine/scene/Reflection.h"

namespace game {

void ScareBirds::ScareAllAfterTime() {}

KESTREL_COMPONENT(ScareBirds, Behaviour) { t.Method("ScareAllAfterTime", &ScareBirds::ScareAllAfterTime); }

}  // namespace game
