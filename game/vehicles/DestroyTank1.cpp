#include "game/vehicles/DestroyTank1.h"

#include "engine/scene/Reflection.h"

namespace game {

void DestroyTank1::DestroyedTank() { Destroyed = true; }

KESTREL_COMPONENT(DestroyTank1, Behaviour) {
  t.Field("DestroyBody", &DestroyTank1::DestroyBody);
  t.Field("SlowMooDestroy", &DestroyTank1::SlowMooDestroy);
  t.Field("Destroyed", &DestroyTank1::Destroyed);
  t.Method("DestroyedTank", &DestroyTank1::DestroyedTank);
}

}  // namespace game
