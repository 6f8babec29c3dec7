#include "game/missions/bombPlanting.h"

#include "engine/scene/Reflection.h"

namespace game {

void bombPlanting::PlantBombProcess() {}

KESTREL_COMPONENT(bombPlanting, Behaviour) {
  t.Method("PlantBombProcess", &bombPlanting::PlantBombProcess);
}

}  // namespace game
