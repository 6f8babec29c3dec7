#include "game/missions/DestroyTank.h"

#include "engine/scene/Reflection.h"

namespace game {

void DestroyTank::DestroyedTank() { Destroyed = true; }

KESTREL_COMPONENT(DestroyTank, Behaviour) {
  t.Field("Destroyed", &DestroyTank::Destroyed);
  t.Method("DestroyedTank", &DestroyTank::DestroyedTank);
}

}  // namespace game
