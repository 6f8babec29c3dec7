#include "game/missions/DestroyTank.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(DestroyTank, Behaviour) {
  t.Field("Destroyed", &DestroyTank::Destroyed);
}

}  // namespace game
